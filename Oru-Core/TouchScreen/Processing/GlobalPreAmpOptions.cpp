/*
 * Puts a yes/no question between each of two buttons and a command that changes every input
 * channel. A yes reaches ActionPopupResult, which sets a flag in the network object; ActionTick
 * takes the flag and informs the object's own parameter, and a link row passes that on to the
 * option manager. The two atomic flags are what the GUI thread and the dispatch thread share. The
 * network object has to be made before the link rows that refer to it.
 */
#include "Oru-Core/TouchScreen/Processing/GlobalPreAmpOptions.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Shared/PopupButtons.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QByteArray>

namespace
{
// The option manager's methods that set the option of every input: to Trim on Surface, to Preamp on Surface.
constexpr UWORD kManagerAllTrim = 256;
constexpr UWORD kManagerAllPreamp = 257;

using namespace FormRow;
const sFormRow kRows[] = {
    Switch("mPreampOnSurfaceButton", nullptr, 30, 75, 150, 30, LED_GREY_STYLE,
           QT_TRANSLATE_NOOP("cGlobalPreAmpOptions", "Preamp on Surface")),
    Switch("mTrimOnSurfaceButton", nullptr, 30, 140, 150, 30, LED_GREY_STYLE,
           QT_TRANSLATE_NOOP("cGlobalPreAmpOptions", "Trim on Surface")),
};
const sFormRowTable kTable = Table("Global PreAmp Options", "cGlobalPreAmpOptions", kRows);
// The form's object asks the manager, which is not told the object's value at once: that would set every input.
const sFormRow kLinkRows[] = {
    LinkRow("mAllTrimLink", nullptr, cGlobablPreAmpNetObject::kName, cGlobablPreAmpNetObject::kAllTrimOnSurface,
            ObjectNameFormat(OBJECT_PREAMP_OPTION_MANAGER), kManagerAllTrim, FORM_LINK_ONE_WAY_NO_VALUE, true),
    LinkRow("mAllPreampLink", nullptr, cGlobablPreAmpNetObject::kName, cGlobablPreAmpNetObject::kAllPreampOnSurface,
            ObjectNameFormat(OBJECT_PREAMP_OPTION_MANAGER), kManagerAllPreamp, FORM_LINK_ONE_WAY_NO_VALUE, true),
};
// The rows find the network object by kName, the same constant its constructor registers under, so
// the two cannot drift apart.
const sFormRowTable kLinkTable = Table("Global PreAmp Option Links", "cGlobalPreAmpOptions", kLinkRows);
} // namespace

cGlobablPreAmpNetObject::cGlobablPreAmpNetObject()
    : cNetObject(kName, 2, true, false)
{
}

cGlobablPreAmpNetObject::~cGlobablPreAmpNetObject()
{
    // Leaves the registry while the object is still whole, before its flags and its base are
    // destroyed.
    Unregister();
}

void cGlobablPreAmpNetObject::ActionTick()
{
    // Reading and clearing are one atomic step, so a request stored meanwhile is kept for the next
    // tick. Several requests before one tick go out as one. If both flags are set, Trim goes out
    // first and Preamp after it.
    if (mTrimRequest.exchange(0) != 0)
    {
        InformOwnUBYTE(kAllTrimOnSurface, 1);
    }
    if (mPreampRequest.exchange(0) != 0)
    {
        InformOwnUBYTE(kAllPreampOnSurface, 1);
    }
}

cGlobalPreAmpOptions::cGlobalPreAmpOptions(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cGlobalPreAmpOptions"));
    resize(210, 200);
    // An empty context is enough, since these two buttons are bound to no network parameter; they
    // just open the questions.
    auto* rows = new cFormRows(kTable, this, sFormRowContext());
    mPreampButton = rows->Get<cSwitchWidget>("mPreampOnSurfaceButton");
    mTrimButton = rows->Get<cSwitchWidget>("mTrimOnSurfaceButton");
    const sPopupButton* yesNo = PopupButtonSet(POPUP_BUTTONS_YES_NO);
    mPreampPopup = new cPopupMessage(this, tr("Preamp on Surface"),
                                     tr("Activate Preamp On Surface for all Input channels.\nContinue?"), yesNo,
                                     POPUP_ICON_QUESTION, true, true);
    mTrimPopup = new cPopupMessage(this, tr("Trim on Surface"),
                                   tr("Activate Trim On Surface for all Input channels.\nContinue?"), yesNo,
                                   POPUP_ICON_QUESTION, true, true);
    connect(mPreampButton, &cSwitchWidget::Released, mPreampPopup, &cPopupMessage::Display);
    connect(mTrimButton, &cSwitchWidget::Released, mTrimPopup, &cPopupMessage::Display);
    {
        // The braces end the lock before the link rows below are made.
        cRegistryLocker lock;
        mNetObject = new cGlobablPreAmpNetObject();
    }
    new cFormRows(kLinkTable, this, FormRow::OnScreen(holder, ChannelModelUnitPrefix()));
}

cGlobalPreAmpOptions::~cGlobalPreAmpOptions()
{
    cRegistryLocker lock;
    delete mNetObject;
    // ActionPopupResult takes a null pointer to mean there is nobody to ask.
    mNetObject = nullptr;
}

// Answers from other popups go on to the base form. For the two questions here, a result other
// than the positive one sends nothing.
void cGlobalPreAmpOptions::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mPreampPopup && source != mTrimPopup)
    {
        cFormBase::ActionPopupResult(source, result);
        return;
    }
    if (result != MESSAGE_RESULT_POSITIVE || !mNetObject)
    {
        return;
    }
    if (source == mTrimPopup)
    {
        mNetObject->RequestAllTrimOnSurface();
    }
    else
    {
        mNetObject->RequestAllPreampOnSurface();
    }
}
