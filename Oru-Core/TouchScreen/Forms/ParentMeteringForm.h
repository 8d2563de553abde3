#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

#include <array>

class cCustomMeteringForm;
class cFormRows;
class cFXMeteringForm;
class cInputMeteringForm;
class cMixMeteringForm;
class cOruUIManagerHolder;
class cRTAForm;
class cTab;
class cTabGroup;
class cTabWidget;

// The metering screen: the "Inputs", "FX" and "Mix" meter pages, the four custom meter screens and the analyser,
// one tab each. A tab's page is made the first time the tab is shown and kept; the inputs page comes with the
// screen. GUI thread.
class cParentMeteringForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kCustomTabs = 4;
    static constexpr const char* kCustomPrefix = "Metering Screen";

    explicit cParentMeteringForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cParentMeteringForm() override;

    cTabWidget* GetTabWidget() const;
    cTab* GetInputsTab() const { return mInputsTab; }
    cTab* GetFXTab() const { return mFXTab; }
    cTab* GetMixTab() const { return mMixTab; }
    cTab* GetRTATab() const { return mRTATab; }
    cTab* GetCustomTab(int index) const { return mCustomTabs[index]; }
    cInputMeteringForm* GetInputPage() const { return mInputPage; }
    cMixMeteringForm* GetMixPage() const { return mMixPage; }
    cFXMeteringForm* GetFXPage() const { return mFXPage; }
    cRTAForm* GetRTAPage() const { return mRTAPage; }
    cCustomMeteringForm* GetCustomPage(int index) const { return mCustomPages[index]; }

public slots:
    void TabChanged();

private:
    cFormBase* MakePage(cTab* tab);

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    cInputMeteringForm* mInputPage = nullptr;
    cMixMeteringForm* mMixPage = nullptr;
    cFXMeteringForm* mFXPage = nullptr;
    cRTAForm* mRTAPage = nullptr;
    std::array<cCustomMeteringForm*, kCustomTabs> mCustomPages{};
    cTab* mInputsTab = nullptr;
    cTab* mFXTab = nullptr;
    cTab* mMixTab = nullptr;
    cTab* mRTATab = nullptr;
    std::array<cTab*, kCustomTabs> mCustomTabs{};
    cTabGroup* mTabGroup = nullptr;
};
