// The tab that shows a form: defined beside the form frame, since the tabs live below it and know the form only
// by name.

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/Tab.h"

#include <QPointer>

cTab* cTab::CreateFormTab(const QString& label, cFormBase* form)
{
    // A form deleted before its tab no longer refuses.
    QPointer<cFormBase> guarded(form);
    return new cTab(label, form, [guarded] { return guarded ? guarded->CanChangeTab() : true; });
}
