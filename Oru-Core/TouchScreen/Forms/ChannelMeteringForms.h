#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Meters/MeteringSourcesSlaveQObject.h"

#include <QList>

class cChannelStripWidget;
class cChannelStripWithMeters;
class cMeteringSourceSelectMenu;
class cOruUIManagerHolder;
class cStripLayoutManager;
class cTextDisplay;
class QHBoxLayout;

// The fixed pages of the metering screen: a strip with meters for every active channel of their kind, laid out in
// rows with the meter scale at both ends, rebuilt whole when the configuration changes. GUI thread.

// What the input and mix pages share: the page's meter sources (following "Global Metering Sources"), the text of
// the current meter source point, and the "METER SRC" context menu with the meter source point menu.
class cSourcedMeteringForm : public cFormBase
{
    Q_OBJECT

public:
    ~cSourcedMeteringForm() override;

    cStripLayoutManager* GetStripLayout() const { return mStripLayout; }
    cMeteringSourcesSlaveQObject* GetSourcesSlave() const { return mSourcesSlave; }
    cTextDisplay* GetSourceText() const { return mSourceText; }
    cMeteringSourceSelectMenu* GetSourceMenu() const { return mSourceMenu; }
    const QList<cChannelStripWithMeters*>& GetStrips() const { return mStrips; }

public slots:
    void MeteringSourceTypeChanged(eMeterType NewSourceType, cMeteringSourcesSlaveQObject::eMeterLocation MeterLocation);
    void MeteringSourceTypeChanged(eMeterType NewSourceType);

protected:
    // location: the meter sources this page shows (and its menu's source type).
    cSourcedMeteringForm(cOruUIManagerHolder* holder, cMeteringSourcesSlaveQObject::eMeterLocation location,
                         const char* kind, QWidget* parent);
    // The slave, the text of its current point, then the strips (BuildStrips) and the context menu.
    void Build();
    virtual void BuildStrips() = 0;
    void Rebuild();
    QHBoxLayout* GetStripsLayout() const { return mLayout; }

    cOruUIManagerHolder* const mHolder;
    cStripLayoutManager* mStripLayout = nullptr;
    QList<cChannelStripWithMeters*> mStrips;

private:
    void BuildSourceMenu();

    cMeteringSourcesSlaveQObject::eMeterLocation mLocation;
    const char* mKind;
    QHBoxLayout* mLayout;
    cMeteringSourcesSlaveQObject* mSourcesSlave = nullptr;
    cTextDisplay* mSourceText;
    cMeteringSourceSelectMenu* mSourceMenu = nullptr;
};

// The "Inputs" tab: one strip per active input, in four groups of a quarter each with a gap between the groups of
// each row.
class cInputMeteringForm : public cSourcedMeteringForm
{
    Q_OBJECT

public:
    static constexpr UBYTE kStripsPerRow = 25;
    static constexpr UWORD kGapWidth = 4;

    explicit cInputMeteringForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);

public slots:
    void InputConfigurationChanged();

protected:
    void BuildStrips() override;
};

// The "Mix" tab: one strip per active mix, a gap before every change of strip type.
class cMixMeteringForm : public cSourcedMeteringForm
{
    Q_OBJECT

public:
    static constexpr UBYTE kStripsPerRow = 30;
    static constexpr UWORD kGapWidth = 29;

    explicit cMixMeteringForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);

public slots:
    void MixerConfigurationChanged();

protected:
    void BuildStrips() override;
};

// The "FX" tab: the active FX sends, a gap, then the active FX returns, each at its channel's main meter point.
class cFXMeteringForm : public cFormBase
{
    Q_OBJECT

public:
    explicit cFXMeteringForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);

    cStripLayoutManager* GetStripLayout() const { return mStripLayout; }
    const QList<cChannelStripWithMeters*>& GetSendStrips() const { return mSendStrips; }
    const QList<cChannelStripWithMeters*>& GetReturnStrips() const { return mReturnStrips; }

public slots:
    void MixerConfigurationChanged();

private:
    void BuildStrips();

    cOruUIManagerHolder* const mHolder;
    QHBoxLayout* mLayout;
    cStripLayoutManager* mStripLayout = nullptr;
    QList<cChannelStripWithMeters*> mSendStrips;
    QList<cChannelStripWithMeters*> mReturnStrips;
};

// A gap of a strip layout: a tile without channel of a fixed width.
cChannelStripWidget* NewMeteringSpacer(UWORD width);
