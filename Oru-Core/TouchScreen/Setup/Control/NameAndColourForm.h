#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QString>

class cChannelColourSelectWidget;
class cFormRows;
class cListSelectionWidget;
class cNamePopup;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;
class cValueWidget;

// The "Name & Colour" page of the setup screen: a channel type and a range of its channels, then a new name for a
// single channel, default names for the range, or a strip colour (the backlight of the surface's character
// displays) for the whole range, set at once or reset to the type's default after a question. Changes go to the
// name and colour manager; while one channel is selected the page follows its name and colour. A stereo-linked
// input pair counts as one channel. GUI thread (names and colours reported on another thread are shown here).
class cNameAndColourForm : public cFormBase, public cNameChangeListener, public cColourChangeListener
{
    Q_OBJECT

public:
    // The list's channel types in list order.
    static const eChannelStripType kTypes[];
    static const int kTypeCount;

    explicit cNameAndColourForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cNameAndColourForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;
    void NameChanged(sChannelStripKey key, QString name) override;
    void ColourChanged(sChannelStripKey key, eLCDBacklightColours colour) override;

    // "%1 Channel %2" for one channel, "%1 Channels %2 to %3" for a range.
    QString GetSelectionDescription() const;
    // The name the colour reset question gives a colour.
    static const char* ColourName(eLCDBacklightColours colour);

    eChannelStripType GetSelectedType() const { return mType; }
    int GetStart() const { return mStart; }
    int GetEnd() const { return mEnd; }
    bool IsListening() const { return mListening; }
    cListSelectionWidget* GetTypeSelect() const;
    cValueWidget* GetStartEdit() const;
    cValueWidget* GetEndEdit() const;
    cUserControlDataRepresenter* GetStartRepresenter() const { return mStartRepresenter; }
    cUserControlDataRepresenter* GetEndRepresenter() const { return mEndRepresenter; }
    cSwitchWidget* GetSelectAllButton() const;
    cSwitchWidget* GetNameEditButton() const;
    cSwitchWidget* GetNameResetButton() const;
    cSwitchWidget* GetColourResetButton() const;
    cChannelColourSelectWidget* GetColourSelect() const;
    QWidget* GetRangePanel() const;
    cNamePopup* GetNamePopup() const { return mNamePopup; }
    cPopupMessage* GetColourQuestion() const { return mColourQuestion; }
    cPopupMessage* GetNameQuestion() const { return mNameQuestion; }

public slots:
    void ChannelTypeChanged(int Index);
    void StartChannelChanged();
    void EndChannelChanged();
    void SelectAllChannels();
    void ColourResetButtonPressed();
    void ApplyColour(eLCDBacklightColours Colour);
    void NameResetButtonPressed();
    void NameEditButtonPressed();
    void ApplyName(QString Name);

private:
    cOruUIManagerHolder* const mHolder;
    void ShowListenedName(const sChannelStripKey& key, const QString& name);
    void ShowListenedColour(const sChannelStripKey& key, eLCDBacklightColours colour);
    void CreateUI();
    void UpdateSelection();
    void ListenToChannel(const sChannelStripKey& key);
    void StopListening();
    void ReleaseRangeControls();
    void ApplyNameToSelection(const QString& name);
    void ApplyColourToSelection(eLCDBacklightColours colour);
    void ResetNamesOfSelection();
    // The channel after the end when the end is the left channel of a stereo-linked input pair, else -1.
    int PartnerAfterEnd() const;
    static bool IsLinkedInputPair(int channel);
    sChannelStripKey Key(int channel) const { return sChannelStripKey{mType, static_cast<UBYTE>(channel)}; }

    cFormRows* mRows = nullptr;
    cUserControlDataRepresenter* mStartRepresenter = nullptr;
    cUserControlDataRepresenter* mEndRepresenter = nullptr;
    sLabelTable mLabels{nullptr, nullptr, 0};
    cNamePopup* mNamePopup = nullptr;
    cPopupMessage* mColourQuestion = nullptr;
    cPopupMessage* mNameQuestion = nullptr;
    eChannelStripType mType = STRIP_INPUT;
    int mStart = 0;
    int mEnd = 0;
    sChannelStripKey mListenedKey;
    bool mListening = false;
};
