/*
 * Ties one form to its layered layout and its window, and passes the shell's show, hide and
 * menu-layer calls on to it. Placement requests come in as the holder's own signals, connected to
 * its slots before the form learns of its holder, so the form may place widgets from within
 * SetFormHolder. The form is tested before each forwarded call, so a holder without one ignores
 * them.
 */
#include "Oru-Core/Components/Frames/FormHolder.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Support/WidgetUtility.h"

cFormHolder::cFormHolder(cFormWindow* window, cFormBase* form)
    : QWidget(nullptr)
    , mWindow(window)
    , mForm(form)
    , mLayout(new cLayeredWidgetLayout(kFormScreenRect, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &cFormHolder::AddToLayer, this, &cFormHolder::AddingToLayer);
    connect(this, &cFormHolder::RemoveFromLayer, this, &cFormHolder::RemoveingFromLayer);
    if (mForm)
    {
        mLayout->SetBaseWidget(mForm);
        mForm->SetFormHolder(this);
    }
    else
    {
        LOG_ERROR("Form holder %s created without a form", qPrintable(objectName()));
    }
    cWidgetUtility::ApplyBackgroundPalette(this);
}

// The form goes first, while the holder still stands: a form's widgets that give something back as they go (an
// open menu returning its button) reach the window through the holder.
cFormHolder::~cFormHolder()
{
    // Deleting null does nothing, so a form destroyed earlier needs no test here: the guarded
    // pointer is null by then.
    delete mForm.data();
}

QSize cFormHolder::sizeHint() const
{
    return kFormScreenRect.size();
}

void cFormHolder::ChangeMenuLayer(cMenuLayerHandler* handler, UBYTE layer)
{
    if (mForm)
    {
        mForm->ChangeMenuLayer(handler, layer);
    }
}

void cFormHolder::FormHidden()
{
    if (mForm)
    {
        mForm->FormHidden();
    }
}

void cFormHolder::FormShown()
{
    if (mForm)
    {
        mForm->FormShown();
    }
}

void cFormHolder::AddingToLayer(sLayeredWidgetDetail detail)
{
    mLayout->AddWidgetToLayer(detail);
}

void cFormHolder::RemoveingFromLayer(QWidget* widget)
{
    mLayout->RemoveWidgetFromLayer(widget);
}
