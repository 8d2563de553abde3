#pragma once

#include "KivNet/Core/NetObject.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class cOptionCard;
class cPalloOptionCard;

// "UI Option Card Manager": follows the engine's option-card slot ("Option Card Net Object" 0x1000, linked to
// our 0x1000 with the current code sent at once) and keeps the one option card object that matches the card
// fitted, for the I/O port and option-card screens. The object is replaced on the dispatch thread when the
// card code changes; screens must not keep the pointer across such a change.
class cUIOptionCardManager : public cNetObject
{
public:
    static constexpr const char* kObjectName = "UI Option Card Manager";
    static constexpr const char* kNoCardObjectName = "No Option Card";

    // unitPathPrefix: empty, or the engine unit's name and "/", in front of the slot object's name.
    explicit cUIOptionCardManager(const QString& unitPathPrefix = QString());
    ~cUIOptionCardManager() override;

    // Null before the first card code.
    cOptionCard* GetOptionCard() const { return mCard.get(); }
    // The card when it is the maker's audio-network card; otherwise logs "Option card is not Pallo" and null.
    cPalloOptionCard* GetPalloOptionCard() const;
    UBYTE GetCardCode() const { return mCardCode; }

    // Stores the code and replaces the card object with the one the code stands for; then tells the card-type
    // listener the new card's type.
    void SetCardType(UBYTE cardCode);

    // Told the type of the card (cOptionCard's types; 0 none) at once and after every card code, on the thread
    // that set the code (the dispatch thread, under the registry lock); set it under the registry lock too. An
    // empty function removes the listener.
    using tCardTypeListener = std::function<void(ULONG type)>;
    void SetCardTypeListener(tCardTypeListener listener);

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    UBYTE mCardCode = 0;
    QByteArray mUnitPathPrefix;
    std::unique_ptr<cOptionCard> mCard;
    tCardTypeListener mCardTypeListener;

    ULONG CurrentCardType() const;
};
