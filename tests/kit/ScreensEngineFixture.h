#pragma once

// The screens on the whole engine: the engine root on its simulated DSP board, the user-interface managers' holder
// with its managers made as at the first enquiry (the label tables, names and colours, channels, scenes), linked
// to the engine, with stand-ins for the surface's objects, and an 800 x 600 window showing a form in its holder.
// Header only: tests that include it link OruCore and CommonAudio.

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Managers/ComponentManagers.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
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
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mHolder = cOruUIManagerHolder::Instance();
        mHolder->InitialEnquiryComplete();
        ASSERT_TRUE(Settle());
        mWindow = std::make_unique<cFormWindow>();
        mForm = new cFormBase;
        cFormHolder* holder = ShownForm::Show(mWindow.get(), mForm);
        // The page's ground in the console's dark grey.
        QWidget* ground = holder->parentWidget();
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor(34, 36, 40));
        ground->setPalette(palette);
        ground->setAutoFillBackground(true);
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

    cOruUIManagerHolder* mHolder = nullptr;
    std::vector<std::unique_ptr<cRecordingListener>> mStandIns;
    std::unique_ptr<cFormWindow> mWindow;
    cFormBase* mForm = nullptr;
};
