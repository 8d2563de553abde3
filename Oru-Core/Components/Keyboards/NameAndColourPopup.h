#pragma once

#include "Oru-Core/Components/Frames/HelpLinkedObject.h"
#include "Oru-Core/Components/Services/RightsWatch.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class cChannel;
class cChannelColourSelectWidget;
class cFormBase;
class cNameEditWidget;
class cStyledPanel;
class cSwitchWidget;
class cTextDisplay;

// Renames the selected channel and picks the backlight colour of its surface display: the channel's name and
// number in a frame of its colour, eight colour buttons, Close, and the name editor with its quick names. Names
// and colours go to the channel, which hands them to the name and colour manager. Centred on the screen, modal on
// its form's layer 5; a touch beside it closes it.
//
// It follows the selected channel (its owner points it at each new one, and closes it where the user may not edit
// that one), so it is in the rights watch for the user and the rights only: a change of either closes it. Each
// name and colour it applies is first checked against the edit right, asked for the channel it edits at that
// moment. GUI thread.
class cNameAndColourPopup : public QWidget, public cHelpLinkedObject, public cRightsBound
{
    Q_OBJECT

public:
    // Whether the logged-in user may now rename and colour the channel.
    using tEditRight = std::function<bool(const cChannel*)>;

    explicit cNameAndColourPopup(QWidget* parent);
    ~cNameAndColourPopup() override;

    // Builds the popup for the form; once.
    void Setup(cFormBase* form);
    void Open();
    // Without one every edit is allowed.
    void SetEditRight(tEditRight right) { mEditRight = std::move(right); }
    bool IsOpen() const { return cRightsWatch::IsOpen(this); }
    void CloseOnRightsChange() override;

    const QRect& GetRect() const { return mRect; }
    cChannel* GetChannel() const { return mChannel; }
    eLCDBacklightColours GetLastColour() const { return mLastColour; }
    cTextDisplay* GetNameDisplay() const { return mNameDisplay; }
    cStyledPanel* GetNamePanel() const { return mNameAndColourPanel; }
    cChannelColourSelectWidget* GetColourSelect() const { return mColourSelect; }
    cNameEditWidget* GetNameEdit() const { return mNameEdit; }
    cSwitchWidget* GetBackSwitch() const { return mBackSwitch; }

public slots:
    void Close();
    void ChangeChannel(cChannel* channel);
    void ChannelNameChanged(QString name, cChannel* channel);
    void ChannelColourChanged(eLCDBacklightColours colour, QColor screenColour, cChannel* channel);
    void BackSwitchPressed();
    void Apply(QString name);
    void ResetName();
    void ColourSelectionChange(eLCDBacklightColours colour);
    void ExternalCloseRequest(QPoint Pos);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void UpdateLabel();
    // Whether the edit may be applied to the channel now; a refusal is logged.
    bool MayEdit(const char* edit) const;

    QRect mRect;
    cFormBase* mForm = nullptr;
    cChannel* mChannel = nullptr;
    tEditRight mEditRight;
    eLCDBacklightColours mLastColour = LCD_BACKLIGHT_OFF;
    bool mSetUp = false;
    cStyledPanel* mMainPanel = nullptr;
    cStyledPanel* mNameAndColourPanel = nullptr;
    cTextDisplay* mNameDisplay = nullptr;
    cStyledPanel* mColourBackground = nullptr;
    cChannelColourSelectWidget* mColourSelect = nullptr;
    cSwitchWidget* mBackSwitch = nullptr;
    cNameEditWidget* mNameEdit = nullptr;
};
