#pragma once

// The check every screen test runs once its forms are built and the system builder has made the links: each
// binding row of each form alive has its driver registered under its driver name, names an object that exists in
// the running engine, and is linked to it (the target hears the control, the control hears the target both ways,
// and a range parameter feeds the driver's range). Header only: tests that include it link OruCore.

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Frames/FormRows.h"

#include <string>
#include <vector>

namespace FormBindings
{
// Whether the listener (of this unit) is on the informer's inform list of that parameter.
inline bool Hears(const cNetObject& listener, const cNetObject& informer, UWORD informerMethod)
{
    cKivNetMessage probe;
    probe.mConnectionId = 0;
    probe.mSource = listener.GetHandle();
    probe.mDestination = informer.GetHandle();
    probe.mMethod = informerMethod;
    return informer.IsFromInformListMember(&probe);
}

// The faults of a link row: its object exists under its driver name, its target exists, and the link runs the
// row's way (from the target to the object, back too when both ways, or from the object to the target).
inline void ObjectRowProblems(const cRegistryRouter& router, const sFormRowBound& bound, const std::string& where,
                              std::vector<std::string>& problems)
{
    const cNetObject* object = router.FindObject(bound.mDriverName.constData());
    if (!object)
    {
        problems.push_back(where + "no object " + bound.mDriverName.toStdString());
        return;
    }
    const cNetObject* target = router.FindObject(bound.mObjectName.constData());
    if (!target)
    {
        problems.push_back(where + "no object " + bound.mObjectName.toStdString());
        return;
    }
    const sFormRowBinding& binding = bound.mEffective;
    const std::string link = bound.mObjectName.toStdString() + " parameter " + std::to_string(binding.mParameter);
    const bool fromTarget = binding.mLink != FORM_LINK_ONE_WAY && binding.mLink != FORM_LINK_ONE_WAY_NO_VALUE;
    const bool bothWays = binding.mLink == FORM_LINK_BOTH_WAYS || binding.mLink == FORM_LINK_BOTH_WAYS_NO_VALUE;
    if (fromTarget && !Hears(*object, *target, binding.mParameter))
    {
        problems.push_back(where + "does not hear " + link);
    }
    if ((bothWays || !fromTarget) && !Hears(*target, *object, binding.mDriverParameter))
    {
        problems.push_back(where + "not linked to " + link);
    }
}

// One line per fault, "<form> <row>: <what>", for the forms alive now; empty when every binding is linked.
inline std::vector<std::string> Problems()
{
    std::vector<std::string> problems;
    const cRegistryRouter* router = GetRegistryRouter();
    cRegistryLocker lock;
    for (const cFormRows* form : cFormRows::LiveForms())
    {
        for (const sFormRowBound& bound : form->GetBindings())
        {
            const std::string where = std::string(form->GetTable().mForm) + " " + bound.mRow->mName + ": ";
            if (bound.mEffective.mDriver == FORM_DRIVER_OBJECT)
            {
                ObjectRowProblems(*router, bound, where, problems);
                continue;
            }
            const cNetObject* driver = bound.mBinding ? bound.mBinding->GetNetObject() : nullptr;
            if (!driver)
            {
                problems.push_back(where + "no driver");
                continue;
            }
            if (router->FindObject(bound.mDriverName.constData()) != driver)
            {
                problems.push_back(where + "driver not registered as " + bound.mDriverName.toStdString());
            }
            const cNetObject* target = router->FindObject(bound.mObjectName.constData());
            if (!target)
            {
                problems.push_back(where + "no object " + bound.mObjectName.toStdString());
                continue;
            }
            const UWORD parameter = bound.mEffective.mParameter;
            const bool bothWays = bound.mEffective.mLink != FORM_LINK_ONE_WAY;
            // The control's value goes to the target in both kinds of link.
            if (!Hears(*target, *driver, PARAMETER_BASE))
            {
                problems.push_back(where + "not linked to " + bound.mObjectName.toStdString() + " parameter " +
                                   std::to_string(parameter));
            }
            else if (bothWays && !Hears(*driver, *target, parameter))
            {
                problems.push_back(where + "does not hear " + bound.mObjectName.toStdString() + " parameter " +
                                   std::to_string(parameter));
            }
            const UWORD range = bound.mEffective.mRangeParameter;
            if (range != 0 && !Hears(*driver, *target, range))
            {
                problems.push_back(where + "range not linked to parameter " + std::to_string(range));
            }
        }
    }
    return problems;
}

// Every binding row of the forms alive now, as "<form> <row> -> <object> <parameter>".
inline std::vector<std::string> Rows()
{
    std::vector<std::string> rows;
    for (const cFormRows* form : cFormRows::LiveForms())
    {
        for (const sFormRowBound& bound : form->GetBindings())
        {
            rows.push_back(std::string(form->GetTable().mForm) + " " + bound.mRow->mName + " -> " +
                           bound.mObjectName.toStdString() + " " + std::to_string(bound.mEffective.mParameter));
        }
    }
    return rows;
}
} // namespace FormBindings
