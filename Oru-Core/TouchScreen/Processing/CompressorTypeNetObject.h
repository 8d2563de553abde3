#pragma once

#include "KivNet/Core/NetObject.h"

#include <QObject>

// The compressor page's own network object, "Comp Form NetObject": one parameter (0x1000) carrying the compressor
// type as one byte. A type that arrives is passed on to the parameter's listeners at once and announced to the
// page (TypeArrived, which reaches the page's thread queued); the page sends the type the user picks with SendType.
// Messages arrive on the dispatch thread under the registry mutex; made, sent from and deleted under the registry
// lock.
class cCompressorTypeNetObject : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kName = "Comp Form NetObject";
    static constexpr UWORD kType = PARAMETER_BASE + 0;

    explicit cCompressorTypeNetObject(QObject* parent = nullptr);
    ~cCompressorTypeNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    // The type to every listener of the parameter, from this object; takes the registry lock.
    void SendType(UBYTE type);

signals:
    void TypeArrived(int Type);
};
