#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/UserProfile.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QString>
#include <QWidget>

class cChannel;
class cFormBase;
class cFormRows;
class cNameAndColourPopup;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cStyledPanel;
class cTextDisplay;

// The "Name and Colour" permission of a strip type's channel group (input, mix, FX, DCA, MIDI); false for a type
// whose name and colour nobody guards (none, wedge, in-ear monitor).
bool NameColourPermissionOf(eChannelStripType type, eUserPermissions* permission);

// The selected channel in a north toolbar: its name in a panel framed in its colour, and its short type and
// number beside it. It follows the holder's selected channel and the channel's name, colour and number, and is
// covered while the logged-in user may not edit the channel's name and colour. GUI thread.
class cToolbarChannelInfoDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit cToolbarChannelInfoDisplay(cOruUIManagerHolder* holder, QWidget* parent = nullptr);

    // The form the display lies on: its permission cover's, and the one its name and colour popup opens on.
    void SetParentForm(cFormBase* form);

    cChannel* GetChannel() const { return mChannel; }
    cStyledPanel* GetPanel() const;
    cTextDisplay* GetNameLabel() const;
    cTextDisplay* GetTypeLabel() const;
    cPermissionBlockingWidget* GetBlocker() const { return mBlocker; }
    cNameAndColourPopup* GetNameAndColourPopup() const { return mPopup; }

    // The type text of a channel: its short type name with the stereo prefix and its number text.
    static QString TypeText(const cChannel* channel);

public slots:
    // Opens the selected channel's name and colour popup, once the display knows its form; nothing without a
    // channel.
    void ShowNameAndColourPopup();
    void ChangeChannel(cChannel* Channel);
    void ChannelNameChanged(QString NewName, cChannel* Channel);
    void ChannelColourChanged(eLCDBacklightColours LCDColour, QColor Colour, cChannel* Channel);
    void ChannelNumberStringChanged(QString NumberString);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    cChannel* mChannel = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
    cNameAndColourPopup* mPopup = nullptr;
    bool mPopupSetUp = false;
};
