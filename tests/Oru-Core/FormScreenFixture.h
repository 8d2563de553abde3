#pragma once

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormShell.h"

#include "kit/RouterFixture.h"
#include "kit/ShownForm.h"

#include <memory>

using ShownForm::PlaceOf;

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
        mForm = new cFormBase;
        mHolder = ShownForm::Show(mWindow.get(), mForm);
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
