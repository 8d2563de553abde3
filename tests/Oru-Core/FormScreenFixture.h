#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include "kit/RouterFixture.h"

#include <QWidget>

#include <memory>
#include <string>

// "layer L[ modal] x,y wxh" of the widget on a layout, "none" when the layout holds it nowhere.
inline std::string PlaceOf(const cLayeredWidgetLayout* layout, const QWidget* widget)
{
    for (int layer = 0; layer < kNumberOfUILayers; ++layer)
    {
        for (const sLayeredWidgetDetail& detail : layout->GetLayerDetails(layer))
        {
            if (detail.mWidget == widget)
            {
                const QRect& r = detail.mRect;
                return "layer " + std::to_string(layer) + (detail.mModal ? " modal " : " ") + std::to_string(r.x()) +
                       "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
            }
        }
    }
    return "none";
}

// The south toolbar's part for the forms: its context-menu button and whether the menu's tab shows.
class cTestSouthToolbar : public cFormSouthToolbar
{
public:
    cTestSouthToolbar() { mButton.SetLabel(QString(), nullptr, nullptr, nullptr); }
    void SetContextMenuTabShown(bool shown) override { mTabShown = shown; }
    cSwitchWidget* GetContextMenuButton() override { return &mButton; }

    bool mTabShown = false;
    cSwitchWidget mButton{nullptr};
};

// The shell's part for tests of what forms place on their layers: an 800 x 600 window with its background, a
// form in its holder shown on it, and nothing of the shell left installed afterwards. Under the router, so that
// the touch-and-turn encoder can be linked.
class cFormScreenFixture : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mWindow = std::make_unique<cFormWindow>();
        mWindow->resize(800, 600);
        auto* background = new QWidget;
        mWindow->GetLayeredLayout()->SetBaseWidget(background);
        mForm = new cFormBase;
        mHolder = new cFormHolder(mWindow.get(), mForm);
        mHolder->setParent(background);
        mHolder->setGeometry(kFormScreenRect);
        mHolder->FormShown();
        mHolder->show();
        mWindow->show();
    }
    void TearDown() override
    {
        cFormShell::SetSouthToolbar(nullptr);
        cFormShell::SetExternalControllerManager(nullptr);
        mWindow.reset();
        cRouterFixture::TearDown();
    }
    cLayeredWidgetLayout* Local() const { return mHolder->GetLayeredLayout(); }
    cLayeredWidgetLayout* Global() const { return mWindow->GetLayeredLayout(); }
    std::unique_ptr<cFormWindow> mWindow;
    cFormBase* mForm = nullptr;
    cFormHolder* mHolder = nullptr;
};
