#include "Oru-Core/Components/Keyboards/KeyboardBase.h"

cKeyboardBase::cKeyboardBase(QWidget* parent)
    : QWidget(parent)
{
}

cKeyboardBase::~cKeyboardBase() = default;

void cKeyboardBase::ReportPositiveAction()
{
    Report(MESSAGE_RESULT_POSITIVE);
}

void cKeyboardBase::ReportNegativeAction()
{
    Report(MESSAGE_RESULT_NEGATIVE);
}

void cKeyboardBase::ReportNoAction()
{
    Report(MESSAGE_RESULT_NO_ACTION);
}

void cKeyboardBase::ReportCustomAction()
{
    Report(MESSAGE_RESULT_CUSTOM);
}
