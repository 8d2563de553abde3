// The effect panels made through the panel factory as the FX screen makes them, handed the context of the managers'
// holder: a touched control of each goes on the touch-and-turn encoder of that context, whatever encoder the shell
// holds, and its pictures are the context's; a panel handed an empty context has neither.

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXControlUnitFactory.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "kit/FXPageFixture.h"
#include "kit/Touches.h"

namespace
{
class FXPanelContextTest : public cFXPageFixture
{
protected:
    void TearDown() override
    {
        // The shell's encoder back to the holder's, before the stand-in goes.
        if (cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance())
        {
            cFormShell::SetExternalControllerManager(holder->GetExternalControllerManager());
        }
        cFXPageFixture::TearDown();
    }

    // The first control bound to a parameter that a panel shows.
    static QWidget* BoundControl(QWidget* panel)
    {
        for (const cFormRows* rows : panel->findChildren<cFormRows*>())
        {
            for (const sFormRowBound& bound : rows->GetBindings())
            {
                // A binding is a child of its control.
                QWidget* control = bound.Attachment() ? qobject_cast<QWidget*>(bound.mAttachmentObject->parent())
                                                      : nullptr;
                if (control && control->isVisibleTo(panel) && qstrcmp(bound.mRow->mName, "mLibraryScroller") != 0)
                {
                    return control;
                }
            }
        }
        return nullptr;
    }

    // The panel shown over the page, its control touched; whether it went on the encoder, and on no other.
    void ExpectTouchGoesOn(QWidget* panel, cExternalControllerManager* encoder, cExternalControllerManager* other)
    {
        panel->setGeometry(cFXForm::kPanelX, cFXForm::kPanelY, cFXControlUnitBase::kWidth,
                           cFXControlUnitBase::kHeight);
        panel->show();
        panel->raise();
        Settle(2);
        QWidget* control = BoundControl(panel);
        ASSERT_NE(control, nullptr);
        Touches::Tap(control);
        Settle(2);
        if (encoder)
        {
            EXPECT_EQ(encoder->GetConnectedWidget(), control);
            encoder->DisconnectCurrentWidget();
        }
        EXPECT_NE(other->GetConnectedWidget(), control);
        EXPECT_EQ(mShellEncoder.GetConnectedWidget(), nullptr);
        Settle();
    }

    static void Delete(QWidget* panel)
    {
        cRegistryLocker lock;
        delete panel;
    }

    // Another encoder in the shell's install point while the panels are made.
    cExternalControllerManager mShellEncoder;
};

TEST_F(FXPanelContextTest, ATouchedControlGoesOnTheEncoderOfTheContextAndThePicturesAreItsOwn)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cExternalControllerManager* encoder = Holder()->GetExternalControllerManager();
    ASSERT_NE(encoder, nullptr);
    cFormShell::SetExternalControllerManager(&mShellEncoder);
    const sFXPanelContext context = cFXForm::PanelContext(Holder());
    const struct
    {
        UWORD mProgram;
        const char* mName;
    } kCases[] = {
        {IFX_PROG_HALL, "Hall"},
        {IFX_PROG_FLANGER, "Flanger"},
        {IFX_PROG_STEREO_DELAY, "Stereo Delay"},
        {IFX_PROG_DE_ESSER, "Deesser"},
        {IFX_PROG_GATED_VERB, "GatedVerb"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(Load(mPanelUnit, c.mProgram, c.mName));
        cFXControlUnitBase* panel = CreateFXControlUnit(context, "FXContextTest", mForm, Unit(mPanelUnit));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->GetBackground().isNull());
        ExpectTouchGoesOn(panel, encoder, &mShellEncoder);
        Delete(panel);

        // Handed nothing, the same panel has no pictures, and its touched control goes on no encoder.
        cFXControlUnitBase* bare = CreateFXControlUnit(sFXPanelContext(), "FXContextBare", mForm, Unit(mPanelUnit));
        EXPECT_TRUE(bare->GetBackground().isNull());
        ExpectTouchGoesOn(bare, nullptr, encoder);
        Delete(bare);
    }
}
} // namespace
