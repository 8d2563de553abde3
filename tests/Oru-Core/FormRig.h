#pragma once

#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"

#include "kit/ShownForm.h"

#include <memory>
#include <vector>

// A form that records the popup results it receives.
class cResultForm : public cFormBase
{
public:
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override
    {
        mSources.push_back(source);
        mResults.push_back(result);
    }
    std::vector<cPopupMessage*> mSources;
    std::vector<int> mResults;
};

// The shell's part for widgets placed by a form: the 800 x 600 window with its background, the form in its
// holder shown on it, and the switch pictures. The window owns everything.
class cShownFormRig
{
public:
    cShownFormRig()
    {
        cComponentManagers::SetSwitchStyleManager(&mSwitchStyles);
        mWindow = std::make_unique<cFormWindow>();
        mForm = new cResultForm;
        mHolder = ShownForm::Show(mWindow.get(), mForm);
    }
    ~cShownFormRig()
    {
        mWindow.reset();
        cComponentManagers::SetSwitchStyleManager(nullptr);
    }
    cShownFormRig(const cShownFormRig&) = delete;
    cShownFormRig& operator=(const cShownFormRig&) = delete;

    cLayeredWidgetLayout* Local() const { return mHolder->GetLayeredLayout(); }
    cLayeredWidgetLayout* Global() const { return mWindow->GetLayeredLayout(); }
    // The layer a layout holds the widget on, -1 when it holds it nowhere.
    static int LayerOf(const cLayeredWidgetLayout* layout, const QWidget* widget)
    {
        return ShownForm::LayerOf(layout, widget);
    }

    cSwitchStyleManager mSwitchStyles;
    std::unique_ptr<cFormWindow> mWindow;
    cResultForm* mForm = nullptr;
    cFormHolder* mHolder = nullptr;
};
