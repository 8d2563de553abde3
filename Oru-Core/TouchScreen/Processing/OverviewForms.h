#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

#include <QHash>

class cChannelLibraryForm;
class cCompressorOverviewForm;
class cDelayOverviewForm;
class cInsertOverviewForm;
class cPEQOverviewForm;
class cPreampOverviewForm;
class cProcessingForm;
class QHBoxLayout;

// What the input and mix overview screens share: the first page of the input and of the mix tab group, six
// display-only tiles of the selected channel's processing beside the channel library panel. A touch on a tile
// opens that block's page through the processing screen (which changes the tab only for a channel that has it);
// the tiles follow the channel themselves. GUI thread.
class cOverviewForm : public cFormBase
{
    Q_OBJECT

public:
    ~cOverviewForm() override;

    cPreampOverviewForm* GetPreampTile() const { return mPreamp; }
    cPEQOverviewForm* GetPEQTile() const { return mPEQ; }
    cInsertOverviewForm* GetInsertTile() const { return mInsert; }
    cCompressorOverviewForm* GetCompressorTile() const { return mCompressor; }
    cDelayOverviewForm* GetDelayTile() const { return mDelay; }
    cChannelLibraryForm* GetLibraryPanel() const { return mLibrary; }
    // The bottom-left tile: the gate on the input screen, the GEQ on the mix screen.
    QWidget* GetBottomLeftTile() const { return mBottomLeft; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // The tiles in the layout's order; the bottom-left one is the screen's own.
    cOverviewForm(cProcessingForm* processing, QWidget* parent, const char* preampName, QWidget* bottomLeft,
                  const char* bottomLeftName);
    // The tile's tab shown on a touch.
    void Watch(QWidget* tile, void (cProcessingForm::*show)());
    // Once, with the screen's prefix ("Input" or "Mix"): every tile set up and opening its tab on a touch (the
    // pre-amp tile under its title, the screen's own tabs for it and the bottom-left tile), the library of that kind.
    void SetUpTiles(const QString& prefix, void (cProcessingForm::*preampTab)(), const QString& preampTitle,
                    void (cProcessingForm::*bottomLeftTab)());

    cProcessingForm* mProcessing;
    cPreampOverviewForm* mPreamp = nullptr;
    cPEQOverviewForm* mPEQ = nullptr;
    cInsertOverviewForm* mInsert = nullptr;
    QWidget* mBottomLeft = nullptr;
    cCompressorOverviewForm* mCompressor = nullptr;
    cDelayOverviewForm* mDelay = nullptr;
    cChannelLibraryForm* mLibrary = nullptr;

private:
    QHash<QObject*, void (cProcessingForm::*)()> mTabs;
};

// The input group's overview: pre-amp, PEQ, insert, gate, compressor and delay of the selected input.
class cInputOverviewForm : public cOverviewForm
{
    Q_OBJECT

public:
    explicit cInputOverviewForm(cProcessingForm* processing, QWidget* parent = nullptr);
};

// The mix group's overview: external input, PEQ, insert, GEQ, compressor and delay of the selected mix.
class cMixOverviewForm : public cOverviewForm
{
    Q_OBJECT

public:
    explicit cMixOverviewForm(cProcessingForm* processing, QWidget* parent = nullptr);
};
