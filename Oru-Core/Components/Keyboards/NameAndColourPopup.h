#pragma once

#include "Oru-Core/Common/Channels/ChannelNameColourSource.h"
#include "Oru-Core/Components/Frames/HelpLinkedObject.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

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
// its form's layer 5; a touch beside it closes it. GUI thread.
class cNameAndColourPopup : public QWidget, public cHelpLinkedObject
{
    Q_OBJECT

public:
    explicit cNameAndColourPopup(QWidget* parent);
    ~cNameAndColourPopup() override;

    // Builds the popup for the form; once.
    void Setup(cFormBase* form);
    void Open();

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

    QRect mRect;
    cFormBase* mForm = nullptr;
    cChannel* mChannel = nullptr;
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
