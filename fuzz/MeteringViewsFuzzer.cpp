// Fuzz target: the outside bytes of the custom metering views: a view file's text and a view message.
//
// The input: a byte choosing the reader (even: the file text, odd: the message), then the bytes. Besides the
// sanitizers, the run checks that whatever reads writes back to the same rows (files and messages).

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/KivNetMessage.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzSupport::StartCoreApplication;

void FuzzTarget::Run(cFuzzInput& input)
{
    const bool file = input.Byte() % 2 == 0;
    const QByteArray bytes = input.Rest().left(0xFFFF);
    tMeteringViewRows rows;
    if (file)
    {
        if (!cCustomMeteringManager::ParseFile(bytes, &rows))
        {
            return;
        }
        tMeteringViewRows again;
        if (!cCustomMeteringManager::ParseFile(cCustomMeteringManager::ComposeFile(rows), &again) || again != rows)
        {
            FuzzSupport::Fail("a written view file reads back differently");
        }
        return;
    }
    cKivNetMessage message;
    FuzzSupport::SetMessageData(message, bytes);
    if (!cCustomMeteringManager::ParseMessage(message, &rows))
    {
        return;
    }
    cKivNetMessage composed;
    cCustomMeteringManager::ComposeMessage(rows, composed);
    tMeteringViewRows again;
    if (!cCustomMeteringManager::ParseMessage(composed, &again) || again != rows)
    {
        FuzzSupport::Fail("a written view message reads back differently");
    }
}
