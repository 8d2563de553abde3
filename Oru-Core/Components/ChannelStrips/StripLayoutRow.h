#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QList>
#include <QWidget>

#include <array>

class QHBoxLayout;
class QVBoxLayout;
class cChannelStripWidget;
class cStripLayoutManager;
class cTextDisplay;

// The meter scale's marks beside a layout row: +10, 0, -10 and -20 dB on the scale of the meter tiles, -30 dB to
// +18 dB over the height less 98 pixels, so that each mark is level with the meters' own. GUI thread.
class cStripLayoutRowLabels : public QWidget
{
public:
    static constexpr int kLabels = 4;
    static constexpr GAIN kLevels[kLabels] = {2560, 0, -2560, -5120};

    explicit cStripLayoutRowLabels(QWidget* parent = nullptr);

    cTextDisplay* GetLabel(int index) const { return mLabels[index]; }
    // The top of label n's text at this height (the centre of its 20 pixels sits 5 below the mark).
    static int LabelY(int height, int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceLabels();

    std::array<cTextDisplay*, kLabels> mLabels{};
};

// One row of a strip layout: a fixed number of positions holding strip tiles side by side, optionally with the
// scale marks at both ends. The rows of a manager form a chain in its order; strips pushed out of a full row move
// on to the next one (which is made when there is none). Only the manager uses rows. GUI thread.
class cStripLayoutRow : public QWidget
{
    Q_OBJECT

public:
    cStripLayoutRow(bool prefill, UBYTE stripsPerRow, bool showScaleLabels, cStripLayoutManager* manager);
    ~cStripLayoutRow() override;

    cStripLayoutRow* GetNextRow() const { return mNextRow; }
    void SetNextRow(cStripLayoutRow* row) { mNextRow = row; }
    const QList<cChannelStripWidget*>& GetStrips() const { return mStrips; }
    UBYTE GetStripsPerRow() const { return mStripsPerRow; }
    cStripLayoutRowLabels* GetLeftLabels() const { return mLeftLabels; }
    cStripLayoutRowLabels* GetRightLabels() const { return mRightLabels; }
    cChannelStripWidget* StripAt(int index) const;
    int IndexOf(const cChannelStripWidget* strip) const { return mStrips.indexOf(const_cast<cChannelStripWidget*>(strip)); }

    // A new row like this one after the last row of the chain, appended by the manager.
    cStripLayoutRow* AddRow();
    void InsertStripAt(int index, cChannelStripWidget* strip);
    // Inserts, then pushes the strip beyond the last position on to the next row (a placeholder is deleted).
    void InsertStrip(int index, cChannelStripWidget* strip);
    // Takes the strip out (leaving a placeholder in its place when asked) and returns it, undeleted.
    cChannelStripWidget* TakeStripAt(int index, bool leavePlaceholder);
    // The index counts over the chain from this row; the old strip is returned, undeleted. Past the chain's end
    // the new strip is deleted and null returned.
    cChannelStripWidget* ReplaceStripAt(int index, cChannelStripWidget* strip);
    void DeleteStrip(cChannelStripWidget* strip);
    bool IsFull() const;
    // The first position a strip can go to, 255 when none.
    UBYTE FirstFreePosition() const;
    UBYTE PositionFromX(int x) const;
    int LastOccupiedIndex() const;
    // Into the first row of the chain that is not full, after its last real strip.
    void AppendStrip(cChannelStripWidget* strip);

private:
    void ShowLabels(bool shown);

    cStripLayoutManager* mManager;
    cStripLayoutRow* mNextRow = nullptr;
    bool mPrefill;
    UBYTE mStripsPerRow;
    bool mShowScaleLabels;
    QList<cChannelStripWidget*> mStrips;
    QHBoxLayout* mStripLayout = nullptr;
    cStripLayoutRowLabels* mLeftLabels = nullptr;
    cStripLayoutRowLabels* mRightLabels = nullptr;
};
