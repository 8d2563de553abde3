#pragma once

#include "Oru-Core/Components/Frames/ColouredWidget.h"

class cChannel;
class cFormRows;
class cTextDisplay;
class cUserControlMeter;

// One input's tile (13 x 80) in the overview strip of the automatic mic mixer page: a small meter of the input's
// automix gain over a square that tells its state by colour and letter (off, bypassed, muted, solo, chair or
// simply on, with its number). Hidden switches follow the automixer's flags for the input. The tile takes no
// touch: the strip under it pages the columns. GUI thread.
class cAMMChannelOverview : public cColouredWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 13;
    static constexpr int kHeight = 80;

    cAMMChannelOverview(cChannel* channel, QWidget* parent);
    ~cAMMChannelOverview() override;

    // Shown while the channel has a strip and is mono or the first of a stereo pair.
    void UpdateVisibility();
    // A change of mode shows the state again.
    void SetNOMMode(bool nom);
    bool IsNOMMode() const { return mNOMMode; }

    int GetInput() const { return mInput; }
    const cFormRows* GetRows() const { return mRows; }
    QColor GetBorderColour() const;
    QColor GetFillColour() const;
    cTextDisplay* GetText() const;
    cUserControlMeter* GetMeter() const;

public slots:
    void CheckState();

private:
    bool IsOn(const char* row) const;

    cChannel* mChannel;
    int mInput;
    cFormRows* mRows = nullptr;
    bool mNOMMode = false;
};
