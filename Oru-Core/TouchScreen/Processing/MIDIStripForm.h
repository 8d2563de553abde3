#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

#include <QByteArray>

#include <array>

class cChannel;
class cCustomMIDIForm;
class cFormRows;
class cMIDIStripNetObject;
class cOruUIManagerHolder;
class cPermissionBlockingWidget;
class cSwitchWidget;

// The MIDI strip page of the processing screen: the eight controls of the selected MIDI strip (fader, gain and pan
// rotaries, two custom rotaries, mute, mix and PAFL switches), each with the message it sends typed in hexadecimal
// and, for the switches, the "Local" flag. Every row is linked both ways to the strip's parameters through its
// own network object (a link row that follows the shown strip), so the page shows what the strip holds and the
// strip takes what the page enters. It follows the selected channel while that is a MIDI strip and stays on the
// last one otherwise. GUI thread.
class cMIDIStripForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kRows = 8;

    explicit cMIDIStripForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cMIDIStripForm() override;

    cChannel* GetChannel() const { return mChannel; }
    cCustomMIDIForm* GetMessageBox(int row) const;
    // Null for the fader and the rotaries.
    cSwitchWidget* GetLocalSwitch(int row) const;
    cMIDIStripNetObject* GetRowObject(int row) const;
    cPermissionBlockingWidget* GetGuard() const { return mGuard; }

public slots:
    void ChangeChannel(cChannel* channel);

private:
    cOruUIManagerHolder* const mHolder;
    // The shown strip's object.
    QByteArray StripName() const;

    cFormRows* mRows = nullptr;
    // The row objects' links, which follow the channel.
    cFormRows* mLinks = nullptr;
    cChannel* mChannel = nullptr;
    cPermissionBlockingWidget* mGuard = nullptr;
    std::array<cMIDIStripNetObject*, kRows> mObjects{};
};
