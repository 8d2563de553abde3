#pragma once

// The check every screen test runs once its forms are built and the system builder has made the links, and again
// after each change of what its forms follow (the selected channel, the selected tile, the socket, the unit):
// - each binding row of each form alive is linked to what its form's follower names for the selection now (a row
//   the form did not follow anew is a missed Follow), has its driver registered under its driver name, names an
//   object that exists in the running engine, and is linked to it the row's way (the target hears
//   the control, the control hears the target both ways, a range parameter feeds the driver's range, the control
//   drives its target's partner);
// - every control attachment alive, made by a row or by hand, is linked in the engine to every target it holds a
//   link to, each of which exists and has the parameter linked; it links no value both ways to two targets at
//   once and was never asked to undo a link it had not made (both a missed unlink); and nothing but its targets
//   and the touch-and-turn encoder hears its value.
// Header only: tests that include it link OruCore.

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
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

// What is wrong with a link to that method of the target, asked of the target itself (empty: nothing). Today an
// object knows how many parameters it has, and takes its own methods below the parameters (a command a link may
// carry); where an object describes each of its parameters and methods, this asks that.
inline std::string ParameterProblem(const cNetObject& target, UWORD parameter)
{
    const bool ownMethod = parameter >= NON_PARAMETER_BASE && parameter < PARAMETER_BASE;
    if (!ownMethod && (parameter < PARAMETER_BASE || parameter - PARAMETER_BASE >= target.GetNumberOfParameters()))
    {
        return std::string(target.GetName()) + " has no parameter " + std::to_string(parameter);
    }
    return {};
}

inline std::string LinkText(const QByteArray& object, UWORD parameter)
{
    return object.toStdString() + " parameter " + std::to_string(parameter);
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
    if (bound.mObjectName.isEmpty())
    {
        return; // it follows what has no target now
    }
    const cNetObject* target = router.FindObject(bound.mObjectName.constData());
    if (!target)
    {
        problems.push_back(where + "no object " + bound.mObjectName.toStdString());
        return;
    }
    const sFormRowBinding& binding = bound.mEffective;
    if (const std::string problem = ParameterProblem(*target, binding.mParameter); !problem.empty())
    {
        problems.push_back(where + problem);
        return;
    }
    const std::string link = LinkText(bound.mObjectName, binding.mParameter);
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
    if (!bound.mPartnerName.isEmpty())
    {
        const cNetObject* partner = router.FindObject(bound.mPartnerName.constData());
        if (!partner)
        {
            problems.push_back(where + "no object " + bound.mPartnerName.toStdString());
        }
        else if (!Hears(*partner, *object, binding.mDriverParameter))
        {
            problems.push_back(where + "partner not linked to " + LinkText(bound.mPartnerName, bound.mPartnerParameter));
        }
    }
}

// Whether the attachment holds that link (the way aside).
inline bool Holds(const cControlAttachment& attachment, const QByteArray& object, UWORD parameter)
{
    for (const sAttachmentLink& link : attachment.GetLinks())
    {
        if (link.mObject == object && link.mParameter == parameter)
        {
            return true;
        }
    }
    return false;
}

// The faults of a driver row, linked now to its target (and partner), or to nothing.
inline void DriverRowProblems(const cRegistryRouter& router, const sFormRowBound& bound, const std::string& where,
                              std::vector<std::string>& problems)
{
    const cControlAttachment* attachment = bound.Attachment();
    const cNetObject* driver = attachment ? attachment->GetNetObject() : nullptr;
    if (!driver)
    {
        problems.push_back(where + "no driver");
        return;
    }
    if (router.FindObject(bound.mDriverName.constData()) != driver)
    {
        problems.push_back(where + "driver not registered as " + bound.mDriverName.toStdString());
    }
    const UWORD parameter = bound.mEffective.mParameter;
    const UWORD range = bound.mEffective.mRangeParameter;
    if (bound.mObjectName.isEmpty())
    {
        return; // it follows what has no target now, or only lends its control to the touch-and-turn encoder
    }
    const cNetObject* target = router.FindObject(bound.mObjectName.constData());
    if (!target)
    {
        problems.push_back(where + "no object " + bound.mObjectName.toStdString());
        return;
    }
    if (const std::string problem = ParameterProblem(*target, parameter); !problem.empty())
    {
        problems.push_back(where + problem);
        return;
    }
    const bool bothWays = bound.mEffective.mLink != FORM_LINK_ONE_WAY;
    // The control's value goes to the target in both kinds of link.
    if (!Hears(*target, *driver, PARAMETER_BASE))
    {
        problems.push_back(where + "not linked to " + LinkText(bound.mObjectName, parameter));
    }
    else if (bothWays && !Hears(*driver, *target, parameter))
    {
        problems.push_back(where + "does not hear " + LinkText(bound.mObjectName, parameter));
    }
    if (range != 0 && !Hears(*driver, *target, range))
    {
        problems.push_back(where + "range not linked to parameter " + std::to_string(range));
    }
    if (!bound.mPartnerName.isEmpty())
    {
        const cNetObject* partner = router.FindObject(bound.mPartnerName.constData());
        if (!partner)
        {
            problems.push_back(where + "no object " + bound.mPartnerName.toStdString());
        }
        else if (!Hears(*partner, *driver, PARAMETER_BASE))
        {
            problems.push_back(where + "partner not linked to " +
                               LinkText(bound.mPartnerName, bound.mPartnerParameter));
        }
    }
}

// Who else may hear a driver's value: what the link rows link it with by its name (the informer's handle, the
// listener's handle and the method it hears).
typedef std::set<std::tuple<UWORD, UWORD, UWORD>> tRowListeners;

// The links of a link row, both ways where it runs both ways, to the target now and the partner.
inline void AddRowListeners(const cRegistryRouter& router, const sFormRowBound& bound, tRowListeners& listeners)
{
    const cNetObject* object = router.FindObject(bound.mDriverName.constData());
    if (!object)
    {
        return;
    }
    const sFormRowBinding& binding = bound.mEffective;
    const bool toTarget = binding.mLink != FORM_LINK_FROM_TARGET && binding.mLink != FORM_LINK_FROM_TARGET_NO_VALUE;
    const bool fromTarget = binding.mLink != FORM_LINK_ONE_WAY && binding.mLink != FORM_LINK_ONE_WAY_NO_VALUE;
    if (const cNetObject* target =
            bound.mObjectName.isEmpty() ? nullptr : router.FindObject(bound.mObjectName.constData()))
    {
        if (toTarget)
        {
            listeners.insert({object->GetHandle(), target->GetHandle(), binding.mParameter});
        }
        if (fromTarget)
        {
            listeners.insert({target->GetHandle(), object->GetHandle(), binding.mDriverParameter});
        }
    }
    if (const cNetObject* partner =
            bound.mPartnerName.isEmpty() ? nullptr : router.FindObject(bound.mPartnerName.constData()))
    {
        listeners.insert({object->GetHandle(), partner->GetHandle(), bound.mPartnerParameter});
    }
}

// The faults of one attachment's own links, whoever made them; the links a row made now (row) its row checks.
inline void AttachmentProblems(const cRegistryRouter& router, const cControlAttachment& attachment,
                               const sFormRowBound* row, const char* controller, const tRowListeners& rowListeners,
                               std::vector<std::string>& problems)
{
    const cNetObject* driver = attachment.GetNetObject();
    if (!driver)
    {
        return; // its control went: nothing of it is linked
    }
    const std::string where = attachment.GetKindLabel().toStdString() + " " + driver->GetName() + ": ";
    for (const sAttachmentLink& link : attachment.GetStrayUnlinks())
    {
        problems.push_back(where + "unlinked " + LinkText(link.mObject, link.mParameter) +
                           ", which it had not linked (a missed unlink)");
    }
    std::vector<QByteArray> bothWays;
    std::set<std::pair<UWORD, UWORD>> targets; // handle, method
    for (const sAttachmentLink& link : attachment.GetLinks())
    {
        const std::string text = LinkText(link.mObject, link.mParameter);
        const cNetObject* target = router.FindObject(link.mObject.constData());
        const bool toTarget = link.mBothWays || !link.mDrivenByTarget;
        const bool fromTarget = link.mBothWays || link.mDrivenByTarget;
        if (target && toTarget)
        {
            targets.insert({target->GetHandle(), link.mParameter});
        }
        if (link.mBothWays && link.mDriverParameter == PARAMETER_BASE)
        {
            bothWays.push_back(link.mObject);
        }
        const bool rowsOwn =
            row && ((link.mObject == row->mObjectName &&
                     (link.mParameter == row->mEffective.mParameter ||
                      (row->mEffective.mRangeParameter != 0 && link.mParameter == row->mEffective.mRangeParameter))) ||
                    (link.mObject == row->mPartnerName && link.mParameter == row->mPartnerParameter));
        if (rowsOwn)
        {
            continue; // its row checks it
        }
        if (!target)
        {
            problems.push_back(where + "linked to " + text + ": the engine has no such object");
            continue;
        }
        if (const std::string problem = ParameterProblem(*target, link.mParameter); !problem.empty())
        {
            problems.push_back(where + "linked to " + text + ": " + problem);
            continue;
        }
        if (toTarget && !Hears(*target, *driver, link.mDriverParameter))
        {
            problems.push_back(where + "not linked in the engine to " + text);
        }
        if (fromTarget && !Hears(*driver, *target, link.mParameter))
        {
            problems.push_back(where + "does not hear " + text);
        }
    }
    if (bothWays.size() > 1)
    {
        std::string names;
        for (const QByteArray& name : bothWays)
        {
            names += (names.empty() ? "" : " and ") + name.toStdString();
        }
        problems.push_back(where + "linked both ways to " + names + " at once (a missed unlink)");
    }
    // Who hears the control's value: its targets and the touch-and-turn encoder, nothing else.
    if (driver->GetNumberOfParameters() == 0)
    {
        return;
    }
    const cNetObject* encoder = controller ? router.FindObject(controller) : nullptr;
    for (const cNetObject::sListener& listener : driver->GetListeners(PARAMETER_BASE))
    {
        if (listener.mConnectionId != 0 || targets.count({listener.mHandle, listener.mMethod}) != 0 ||
            rowListeners.count({driver->GetHandle(), listener.mHandle, listener.mMethod}) != 0 ||
            (encoder && listener.mHandle == encoder->GetHandle()))
        {
            continue;
        }
        const cNetObject* other = router.GetObject(listener.mHandle);
        problems.push_back(where + "still linked to " + (other ? other->GetName() : "a gone object") +
                           " parameter " + std::to_string(listener.mMethod) + " (a missed unlink)");
    }
}

// One line per fault, "<form> <row>: <what>" for the rows and "<kind> <driver>: <what>" for the attachments, for
// the forms and attachments alive now; empty when every binding is linked as it should be.
inline std::vector<std::string> Problems()
{
    std::vector<std::string> problems;
    const cRegistryRouter* router = GetRegistryRouter();
    cRegistryLocker lock;
    std::map<const cControlAttachment*, const sFormRowBound*> rowOwned;
    tRowListeners rowListeners;
    for (const cFormRows* form : cFormRows::LiveForms())
    {
        for (const sFormRowBound& bound : form->GetBindings())
        {
            const std::string where = std::string(form->GetTable().mForm) + " " + bound.mRow->mName + ": ";
            // A row follows what the form shows now; one the form did not follow anew stays where it was.
            const sFormRowBound now = form->FollowedNow(bound);
            if (now.mObjectName != bound.mObjectName || now.mEffective.mParameter != bound.mEffective.mParameter ||
                now.mPartnerName != bound.mPartnerName)
            {
                problems.push_back(where + "follows " +
                                   (now.mObjectName.isEmpty() ? std::string("nothing")
                                                              : LinkText(now.mObjectName, now.mEffective.mParameter)) +
                                   " now but is linked to " +
                                   (bound.mObjectName.isEmpty()
                                        ? std::string("nothing")
                                        : LinkText(bound.mObjectName, bound.mEffective.mParameter)) +
                                   " (a missed Follow)");
            }
            if (bound.mEffective.mDriver == FORM_DRIVER_OBJECT)
            {
                ObjectRowProblems(*router, bound, where, problems);
                AddRowListeners(*router, bound, rowListeners);
            }
            else
            {
                DriverRowProblems(*router, bound, where, problems);
                rowOwned[bound.Attachment()] = &bound;
            }
        }
    }
    const cExternalControllerManagerBase* manager = cFormShell::GetExternalControllerManager();
    const char* controller = manager ? manager->GetControllerObjectName() : nullptr;
    for (const cControlAttachment* attachment : cControlAttachment::LiveAttachments())
    {
        const auto row = rowOwned.find(attachment);
        AttachmentProblems(*router, *attachment, row == rowOwned.end() ? nullptr : row->second, controller,
                           rowListeners, problems);
    }
    return problems;
}

// Every binding row of the forms alive now, as "<form> <row> -> <object> <parameter>" (the object it is linked
// to now; nothing after the arrow for a row linked to nothing now).
inline std::vector<std::string> Rows()
{
    std::vector<std::string> rows;
    for (const cFormRows* form : cFormRows::LiveForms())
    {
        for (const sFormRowBound& bound : form->GetBindings())
        {
            std::string row = std::string(form->GetTable().mForm) + " " + bound.mRow->mName + " ->";
            if (!bound.mObjectName.isEmpty())
            {
                row += " " + bound.mObjectName.toStdString() + " " + std::to_string(bound.mEffective.mParameter);
            }
            rows.push_back(row);
        }
    }
    return rows;
}
} // namespace FormBindings
