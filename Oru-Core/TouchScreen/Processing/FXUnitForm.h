#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"

#include <array>

class cChannel;
class cFXControlUnitBase;
class cFXLibraryForm;
class cFXRack;
class cFXUnit;
class cOruUIManagerHolder;

// The "FX Unit" page of the processing screen: for a selected FX send or FX return, the front panel of the effect
// unit behind it (made by the effect rack's panel factory, bound to the unit's own objects, not to the channel
// selector) with the unit's effect library below. Panels are made when first needed and kept; a program change
// refreshes a shown panel of the same family, replaces one of another family, and deletes a hidden one. Any other
// channel leaves the page on the last unit. GUI thread.
class cFXUnitForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kUnits = 8;
    static constexpr int kPanelY = 81;

    // tabWidget: the processing screen's tab widget, whose TabChanged(UBYTE) the page listens to.
    cFXUnitForm(cOruUIManagerHolder* holder, QObject* tabWidget);
    ~cFXUnitForm() override;

    void FormHidden() override;
    void FormShown() override;

    cChannel* GetChannel() const { return mChannel; }
    UBYTE GetSelectedUnit() const { return mSelectedUnit; }
    cFXControlUnitBase* GetPanel(int unit) const;
    cFXLibraryForm* GetLibraryForm() const { return mLibrary; }
    // The band above the panel, with the words of the shown unit's state.
    QWidget* GetUnitBand() const { return mUnitBand; }
    // "FX Unit 3: Big Hall"; for a unit without an effect, where to recall one.
    QString UnitStateWords() const;

public slots:
    void ChangeChannel(cChannel* Channel);
    void IFXDSPProgTypeChanged(cFXUnit* Unit);
    void TabChanged();
    void UpdateFXRack();
    void ShowUnitState();

private:
    void CreatePanel(UBYTE unit);
    void ShowSelectedPanel();

    cChannel* mChannel = nullptr;
    cFXRack* mRack = nullptr;
    // What the page's panels are handed of its holder.
    sFXPanelContext mPanelContext;
    std::array<cFXControlUnitBase*, kUnits> mPanels{};
    UBYTE mSelectedUnit = 0;
    cFXLibraryForm* mLibrary = nullptr;
    QWidget* mUnitBand = nullptr;
};
