#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangDriverQObject.h"

#include <QWidget>

#include <array>

class cFormRows;
class cStyledPanel;
class cSwitchWidget;

// The ganging page's editor of a gang's attributes: one on/off switch per setting the gang links, shown for the
// strip types it makes sense for. It keeps the flags as last loaded or applied beside the edited ones; the two
// attributes without a switch keep what was loaded, so an apply sends them back unchanged. GUI thread.
class cGangAttributeAssignmentForm : public QWidget
{
    Q_OBJECT

public:
    using tAttributes = cGangDriverQObject::tAttributes;

    // One switch: its name in the rows ("m" + name + "Panel", "Label", "InOutButton") and its attribute.
    struct sAttributeSwitch
    {
        const char* mName;
        eGangAttribute mAttribute;
    };
    static const std::array<sAttributeSwitch, 11> kSwitches;

    explicit cGangAttributeAssignmentForm(QWidget* parent = nullptr);
    ~cGangAttributeAssignmentForm() override;

    // Loads a gang: the switches show the flags, and edited and applied become them.
    void SetAttributes(const tAttributes& attributes);
    void SetAppliedAttributes(const tAttributes& attributes) { mApplied = attributes; }
    const tAttributes& GetEditedAttributes() const { return mEdited; }
    const tAttributes& GetAppliedAttributes() const { return mApplied; }

    cSwitchWidget* GetSwitch(eGangAttribute attribute) const;
    cStyledPanel* GetPanel(eGangAttribute attribute) const;
    // Whether the panel of the attribute is shown for a gang of that strip type.
    static bool IsShownFor(eGangAttribute attribute, eChannelStripType type);

signals:
    void StateChanged();

public slots:
    void SetGangChannelStripType(eChannelStripType Type);

private slots:
    void AttributeChanged(UBYTE State);

private:
    cFormRows* mRows;
    tAttributes mApplied{};
    tAttributes mEdited{};
};
