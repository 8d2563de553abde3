#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Binding/ComponentManagers.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"

#include <QWidget>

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
        mWindow->resize(800, 600);
        auto* background = new QWidget;
        mWindow->GetLayeredLayout()->SetBaseWidget(background);
        mForm = new cResultForm;
        mHolder = new cFormHolder(mWindow.get(), mForm);
        mHolder->setParent(background);
        mHolder->setGeometry(kFormScreenRect);
        mHolder->FormShown();
        mHolder->show();
        mWindow->show();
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
        for (int layer = 0; layer < kNumberOfUILayers; ++layer)
        {
            for (const sLayeredWidgetDetail& detail : layout->GetLayerDetails(layer))
            {
                if (detail.mWidget == widget)
                {
                    return layer;
                }
            }
        }
        return -1;
    }

    cSwitchStyleManager mSwitchStyles;
    std::unique_ptr<cFormWindow> mWindow;
    cResultForm* mForm = nullptr;
    cFormHolder* mHolder = nullptr;
};
