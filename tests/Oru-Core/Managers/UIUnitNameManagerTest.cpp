/*
 * Checks that a unit name given on the screens is shortened, kept by the discovery object and
 * signalled back in its short form.
 */
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "kit/RouterFixture.h"

#include <QStringList>

#include <memory>

class UIUnitNameManagerTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        // The manager goes before the discovery singleton it reads the name from.
        mManager.reset();
        cDiscovery::Destroy();
        cRouterFixture::TearDown();
    }
    std::unique_ptr<cUIUnitNameManager> mManager;
};

TEST_F(UIUnitNameManagerTest, ANewNameIsCutTo16CharactersAndReportedBack)
{
    mManager = std::make_unique<cUIUnitNameManager>();
    EXPECT_EQ(mManager->GetUnitName(), QString()) << "no discovery object yet";
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
    Drain();
    LinkAll();
    Drain();
    // Connected only after linking has been drained, so the list holds just the answer to the new
    // name: 19 characters in, the first 16 back.
    QStringList reported;
    QObject::connect(mManager.get(), &cUIUnitNameManager::UnitNameChanged,
                     [&reported](const QString& name) { reported.append(name); });
    mManager->SetUnitName(QStringLiteral("Front of House Left"));
    Drain();
    EXPECT_EQ(mManager->GetUnitName(), "Front of House L");
    EXPECT_EQ(reported, QStringList({"Front of House L"}));
}
