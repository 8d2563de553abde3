#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include <QString>
#include <QWidget>

class cChannel;
class cFormRows;
class cOruUIManagerHolder;
class cTextDisplay;
class QTimer;

// The south toolbar's label of the mix that the screens and the surface address: the short type and number on a
// first line and the first 5 characters of the mix's name on a second, framed in the mix's colour; for a main mix
// "Main" alone in a clear frame; nothing for no mix. It follows the holder's selected mix and that mix's name and
// colour. 75 x 33. GUI thread.
class cMixChannelIndicationPanel : public QWidget
{
    Q_OBJECT

public:
    explicit cMixChannelIndicationPanel(cOruUIManagerHolder* holder, QWidget* parent = nullptr);

    // Shows that mix (null: none).
    void SetMixChannel(cChannel* channel);
    cChannel* GetMixChannel() const { return mChannel; }

    cStyledPanel* GetPanel() const;
    cTextDisplay* GetMainText() const;
    QWidget* GetMixWidget() const;
    cTextDisplay* GetTypeText() const;
    cTextDisplay* GetNameText() const;

public slots:
    void MixChannelChanged();
    void MixChannelColourChanged();
    void MixChannelNameChanged();

private:
    void ShowColour();
    void ShowTexts();

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    cChannel* mChannel = nullptr;
};

// The south toolbar's label of the current scene (number and name) and the next scene of the cue list. A recall
// lights the current name green for 500 ms from the latest recall. It follows the scene intermediate's queued
// signals once the application reports every start-up enquiry complete (cStartupEnquiries). 265 x 38; hidden until its owner shows it. GUI thread.
class cSceneIndicationPanel : public cStyledPanel
{
    Q_OBJECT

public:
    static constexpr int kRecallHighlightMs = 500;

    explicit cSceneIndicationPanel(cOruUIManagerHolder* holder, QWidget* parent = nullptr);

    cTextDisplay* GetCurrentTitle() const;
    cTextDisplay* GetCurrentLabel() const;
    cTextDisplay* GetNextTitle() const;
    cTextDisplay* GetNextLabel() const;
    bool IsRecallHighlighted() const;

public slots:
    void PatchRecalled(QString PatchName, UWORD PatchNumber);
    void NextPatchChanged(QString PatchName, UWORD PatchNumber);
    void PatchNameChanged(UWORD PatchNumber);
    void PatchRecallTimeOut();

private slots:
    void AllEnquiriesComplete();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowCurrent(UWORD number, const QString& name);
    void ShowNext(UWORD number, const QString& name);
    // The scene at the current position of the current cue list (65535: none).
    UWORD NextScene() const;

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    QTimer* mRecallTimer;
    bool mConnected = false;
};
