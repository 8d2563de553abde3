#pragma once

#include "KivNet/Core/NetObject.h"

#include <QObject>
#include <QString>

// "UI Unit Name Manager": gives the screens the console's unit name, the name other units see it under, and
// tells them when it changes. The name lives in this unit's discovery object; a message on 0x1000 (linked from
// the surface's discovery object's 0x1001) makes the manager read it afresh and emit UnitNameChanged.
class cUIUnitNameManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "UI Unit Name Manager";
    static constexpr int kMaximumNameLength = 16;

    cUIUnitNameManager();
    ~cUIUnitNameManager() override;

    // Empty while there is no discovery object.
    QString GetUnitName() const;
    // At most the first 16 characters, as 8-bit text, handed to the discovery object, which stores and announces
    // it.
    void SetUnitName(const QString& name);

    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void UnitNameChanged(QString UnitName);
};
