/*
 * Feeds the status line the messages of a switch interpreter and a copy-paste-reset manager and
 * checks which texts come out of StatusStringChanged. The interpreter's 0x1001 opens and ends the
 * time in which the other sender's 0x1000 and 0x1002 may show text. The emitted lines collect in
 * mLines, in order.
 */
#include "Oru-Core/Managers/UICopyPasteResetManager.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QStringList>

#include <memory>

// The status line, with stand-ins for the switch interpreter and the copy-paste-reset manager.
class UICopyPasteResetManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mInterpreter = std::make_unique<cRecordingListener>("Copy Paste Reset Switch Interpreter", 32);
        mManager = std::make_unique<cRecordingListener>("Copy Paste Reset Manager", 8);
        mStatus = std::make_unique<cUICopyPasteResetManager>();
        LinkAll();
        Drain();
        QObject::connect(mStatus.get(), &cUICopyPasteResetManager::StatusStringChanged,
                         [this](const QString& text) { mLines.append(text); });
    }
    void TearDown() override
    {
        mStatus.reset();
        mManager.reset();
        mInterpreter.reset();
        cRouterFixture::TearDown();
    }
    // Drains after each message, so the status line has handled one before the next is sent.
    void Send(cRecordingListener& from, UWORD method, const std::vector<UBYTE>& data)
    {
        from.Send(mStatus->GetHandle(), method, data);
        Drain();
    }

    std::unique_ptr<cRecordingListener> mInterpreter;
    std::unique_ptr<cRecordingListener> mManager;
    std::unique_ptr<cUICopyPasteResetManager> mStatus;
    QStringList mLines;
};

TEST_F(UICopyPasteResetManagerTest, TextsShowOnlyWhileASwitchIsHeld)
{
    Send(*mInterpreter, 0x1001, {1});
    Send(*mManager, 0x1002, {1, 7});
    Send(*mManager, 0x1000, {2});
    Send(*mManager, 0x1000, {3});
    Send(*mInterpreter, 0x1001, {0});
    Send(*mManager, 0x1002, {1, 7});
    Send(*mManager, 0x1000, {1});
    // Seven messages give four lines. The two 0x1000 messages during the hold add one line between
    // them, the release clears the text, and the two messages after it add nothing.
    EXPECT_EQ(mLines, QStringList({"Copy...", "Copied Gate", "Cannot paste here", ""}));

    cLogCapture log;
    // A target outside the known ones yields an empty name and a log entry that carries its
    // number.
    EXPECT_EQ(cUICopyPasteResetManager::GetTargetName(static_cast<eCopyPasteResetTarget>(13)), "");
    EXPECT_TRUE(log.Contains("Unknown target 13"));
    EXPECT_EQ(cUICopyPasteResetManager::GetTargetName(CPR_TARGET_COMPRESSOR_SIDECHAIN_FILTER),
              "Compressor Sidechain Filter");
}
