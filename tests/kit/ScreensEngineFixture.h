#pragma once

// The screens on the whole engine: the engine root on its simulated DSP board, the user-interface managers' holder
// with its managers made as at the first enquiry (the label tables, names and colours, channels, scenes), linked
// to the engine, with stand-ins for the surface's objects, and an 800 x 600 window showing a form in its holder.
// Header only: tests that include it link OruCore and CommonAudio.

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "kit/EngineRootFixture.h"
#include "kit/ShownForm.h"
#include "kit/StandIns.h"

#include <QApplication>
#include <QPalette>

#include <memory>
#include <vector>

class cScreensEngineFixture : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        BeforeEngine();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mHolder = cOruUIManagerHolder::Instance();
        mHolder->InitialEnquiryComplete();
        ASSERT_TRUE(Settle());
        mWindow = std::make_unique<cFormWindow>();
        mForm = new cFormBase;
        ShowOnGround(mWindow.get(), mForm);
    }
    // Runs in the test's system root before the engine is built (scene files the engine enters at its start, say).
    virtual void BeforeEngine() {}
    // Shows the form in the window's holder on the page's ground in the console's dark grey.
    static cFormHolder* ShowOnGround(cFormWindow* window, cFormBase* form)
    {
        cFormHolder* holder = ShownForm::Show(window, form);
        QWidget* ground = holder->parentWidget();
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor(34, 36, 40));
        ground->setPalette(palette);
        ground->setAutoFillBackground(true);
        return holder;
    }
    void TearDown() override
    {
        mWindow.reset();
        cOruUIManagerHolder::DestroyInstance();
        {
            cRegistryLocker lock;
            mStandIns.clear();
        }
        cEngineRootFixture::TearDown();
    }
    // Makes the links that wait (with stand-ins for the objects nobody built) and runs the posted events and a few
    // ticks; false when a link could not be made.
    bool Settle()
    {
        const bool linked = StandIns::LinkAll(
            [this] {
                Tick();
                Drain();
                QApplication::sendPostedEvents();
            },
            mStandIns);
        for (int i = 0; i < 3; ++i)
        {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            Tick();
        }
        QApplication::sendPostedEvents();
        return linked;
    }
    // Settles until the screens' copy of the scenes is idle again (a refresh of every scene takes many ticks);
    // false when it stays busy or a link could not be made.
    bool SettleScenes()
    {
        cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
        for (int i = 0; i < 4000 && scenes->GetState() != cPatchIntermediate::STATE_IDLE; ++i)
        {
            Tick();
            Drain();
        }
        return Settle() && scenes->GetState() == cPatchIntermediate::STATE_IDLE;
    }

    cOruUIManagerHolder* mHolder = nullptr;
    std::vector<std::unique_ptr<cRecordingListener>> mStandIns;
    std::unique_ptr<cFormWindow> mWindow;
    cFormBase* mForm = nullptr;
};
