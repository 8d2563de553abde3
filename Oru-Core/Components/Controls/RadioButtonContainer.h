#pragma once

#include "Oru-Core/Components/Binding/SwitchControl.h"

#include <QMetaObject>
#include <QVector>

class cSwitchWidget;

// What a form asks before a touch changes a radio group's selection: false holds the selection back.
class cRadioButtonChangeListener
{
public:
    virtual ~cRadioButtonChangeListener() = default;
    virtual bool AllowButtonChange() = 0;
};

// A group of two-state switches of which exactly one is on: touching another selects it. The group is one switch
// control whose state is the index of the selected button, so a switch driver can bind it to a network parameter.
// The buttons belong to their form and must outlive their membership; the group never deletes them. GUI thread,
// except SetState from a driver on the dispatch thread.
class cRadioButtonContainer : public cSwitchControlObject
{
    Q_OBJECT

public:
    explicit cRadioButtonContainer(QObject* parent);
    ~cRadioButtonContainer() override;

    // A switch of other than two states, or one already in the group, is ignored. The group takes over its state.
    void AddButton(cSwitchWidget* button);
    void RemoveButton(cSwitchWidget* button);
    void SetSelectedButton(cSwitchWidget* button);
    cSwitchWidget* GetSelectedButton() const;
    int GetNumberOfButtons() const { return mButtons.size(); }
    void SetChangeListener(cRadioButtonChangeListener* listener) { mChangeListener = listener; }
    // Applies the selection the listener held back, asking the listener again.
    void PerformBlockedButtonChange();
    int GetBlockedIndex() const { return mBlockedIndex; }

    void SetState(UBYTE state) override { SetSelectedButtonIndex(state); }

signals:
    void SelectedButtonChanged(UBYTE Index);
    void SelectedButtonChanged(cSwitchWidget* Button);
    void UserButtonSelection(UBYTE Index);
    void UserButtonSelection(cSwitchWidget* Button);

public slots:
    // True when the index is (now) the selection; false when it is out of range or held back.
    bool SetSelectedButtonIndex(UBYTE index);

private slots:
    void RadioButtonInteraction(cSwitchWidget* button);

private:
    struct sMember
    {
        cSwitchWidget* mButton;
        QMetaObject::Connection mTouch;
    };

    int IndexOf(const cSwitchWidget* button) const;

    QVector<sMember> mButtons;
    int mBlockedIndex = -1;
    cRadioButtonChangeListener* mChangeListener = nullptr;
};
