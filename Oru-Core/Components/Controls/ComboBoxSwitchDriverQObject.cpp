/*
 * Carries a switch state between the network side and a combo box in both directions. SetState and
 * ApplyDelta work on mState with the atomic item count and pass the chosen row to the combo box as
 * a queued call; the resulting index change comes back through ComboIndexChanged into mState.
 * Opening or closing the drop-down attaches or detaches the rotary through the manager.
 */
#include "Oru-Core/Components/Controls/ComboBoxSwitchDriverQObject.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/Components/Services/ValueInterpreterExternalController.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QMetaObject>

namespace
{
// Given to ConnectWidget so that the rotary's steps arrive at SetParameter1, which forwards them
// to ApplyDelta.
constexpr UWORD kDeltaParameter = PARAMETER_BASE + 1;
} // namespace

cComboBoxSwitchDriverQObject::cComboBoxSwitchDriverQObject(QComboBox* comboBox, const char* name,
                                                           cExternalControllerInterface* manager)
    : QObject(comboBox)
    , cSwitchBaseDriver(name)
    , mComboBox(comboBox)
    , mManager(manager)
{
    // A driver without a combo box stays inert: nothing is connected, and SetState and ApplyDelta
    // test the pointer again.
    if (!mComboBox)
    {
        LOG_ERROR("Combo box driver %s without a combo box", name);
        return;
    }
    mComboBox->setObjectName(QString::fromLatin1(name));
    mItemCount.store(mComboBox->count());
    connect(mComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &cComboBoxSwitchDriverQObject::ComboIndexChanged);
    // The count follows the model found here, so the combo box needs its model before the driver
    // is made.
    QAbstractItemModel* model = mComboBox->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &cComboBoxSwitchDriverQObject::ItemCountChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &cComboBoxSwitchDriverQObject::ItemCountChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &cComboBoxSwitchDriverQObject::ItemCountChanged);
    if (mManager)
    {
        if (auto* widget = qobject_cast<cComboBoxWidget*>(mComboBox))
        {
            connect(widget, &cComboBoxWidget::UserControl, this, &cComboBoxSwitchDriverQObject::UserControl);
        }
    }
}

cComboBoxSwitchDriverQObject::~cComboBoxSwitchDriverQObject()
{
    if (mManager && mComboBox)
    {
        mManager->ForgetWidget(mComboBox);
    }
}

cListboxSwitchState::tSelect cComboBoxSwitchDriverQObject::Selector()
{
    // The dispatch thread must not touch the combo box: the choice reaches it queued.
    return [this](int row) {
        // The slot is looked up by name at run time, so the name and the int argument must match
        // it exactly; the compiler does not check them.
        QMetaObject::invokeMethod(mComboBox, "setCurrentIndex", Qt::QueuedConnection, Q_ARG(int, row));
    };
}

UBYTE cComboBoxSwitchDriverQObject::GetState()
{
    return mState.GetIndex();
}

void cComboBoxSwitchDriverQObject::SetState(UBYTE state)
{
    if (mComboBox)
    {
        mState.SetState(state, mItemCount.load(), Selector());
    }
}

void cComboBoxSwitchDriverQObject::ApplyDelta(SWORD delta)
{
    if (mComboBox)
    {
        mState.ApplyDelta(delta, mItemCount.load(), Selector());
    }
}

void cComboBoxSwitchDriverQObject::ComboIndexChanged(int index)
{
    // Qt reports -1 when no item is current, and that value is passed on as it is.
    mState.SelectionChanged(index);
}

void cComboBoxSwitchDriverQObject::ItemCountChanged()
{
    mItemCount.store(mComboBox->count());
}

void cComboBoxSwitchDriverQObject::UserControl(bool Value)
{
    auto* widget = qobject_cast<cComboBoxWidget*>(mComboBox);
    if (!mManager || !widget || !mNetObject)
    {
        return;
    }
    // Acts only when the request differs from the connected flag, so a repeated open or close does
    // nothing.
    if (widget->IsConnected() && !Value)
    {
        mManager->DisconnectWidget(widget);
    }
    else if (!widget->IsConnected() && Value)
    {
        mManager->ConnectWidget(widget, mNetObject->GetName(), kDeltaParameter, 0,
                                cExternalControllerInterface::CONTROL_RELATIVE);
    }
}

tDriverBinding<cComboBoxSwitchDriverQObject>* BindComboBox(cComboBoxWidget* comboBox, const char* name,
                                                           cExternalControllerInterface* manager)
{
    if (!comboBox || !name)
    {
        LOG_ERROR("Combo box binding %s without a combo box", name ? name : "");
        return nullptr;
    }
    // The lambda captures by reference and is valid only while this call runs.
    return BindChildDriver<cComboBoxSwitchDriverQObject>(
        comboBox, [&] { return new cComboBoxSwitchDriverQObject(comboBox, name, manager); });
}
