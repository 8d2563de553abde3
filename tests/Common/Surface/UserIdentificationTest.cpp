/*
 * Drives a cOruSurfaceUserIdentification with messages from recording listeners named after its
 * partners: profile manager, login screen and patch manager. A test calls Make, then SendProfiles
 * to deliver ten profiles, and Login to change the user; the stored user is logged in only when
 * the tenth profile arrives. The tests check who may send profiles and logins, what a restart
 * restores from memory, and what other objects hear. Messages wait in a queue until Drain, which
 * SendProfiles and Login call themselves.
 */
#include "Common/Surface/OruSurfaceUserIdentification.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
// Lets the profile write itself into a message, so the tests send the layout that the profile
// class produces and not a hand-made byte list. The bytes are copied out because the message ends
// with this function.
std::vector<UBYTE> ProfileBytes(const char* name, bool active, UWORD scene, bool withPassword)
{
    cUserProfile profile;
    profile.SetName(name);
    profile.SetActive(active);
    profile.SetUserScene(scene);
    if (withPassword)
    {
        profile.SetPasswordCheckValue(HashUserPassword("secret          "));
    }
    cKivNetMessage message;
    profile.WriteToMessage(&message);
    const UBYTE* data = message.GetDataPointer(0);
    return std::vector<UBYTE>(data, data + message.GetLength());
}

class UserIdentificationTest : public cSurfaceBoardsFixture
{
protected:
    void SetUp() override
    {
        cSurfaceBoardsFixture::SetUp();
        mProfiles = std::make_unique<cRecordingListener>("User Profile Manager", 16);
        mScreen = std::make_unique<cRecordingListener>("Login Screen", 16);
        mPatchManager = std::make_unique<cRecordingListener>("Patch Manager", 16);
    }
    void TearDown() override
    {
        // The identification object goes first, while the partners it is linked to and the memory
        // it was given still exist.
        mIdentification.reset();
        mPatchManager.reset();
        mScreen.reset();
        mProfiles.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    // Also serves as the second half of a restart. make_unique builds the new object before the
    // assignment drops the old one, so mIdentification must be reset first, or two objects would
    // exist at once.
    void Make()
    {
        mIdentification = std::make_unique<cOruSurfaceUserIdentification>([this] { ++mRefreshes; }, mMemory.get());
        mIdentification->Start();
        // The login screen links its user both ways with the identification's 0x1000.
        AddParameterLink("Login Screen", 0x1000, mIdentification->GetName(), 0x1000, true, false, false);
        LinkAll();
    }
    // Sends User0 to User9 to the methods 0x1002 to 0x100B. The argument stored only picks the
    // profile that gets scene 7 and, if wanted, a password; it does not set the user kept in
    // memory. The first test passes 9 while the stored user is 0.
    void SendProfiles(int stored, bool withPassword)
    {
        for (int n = 0; n < 10; ++n)
        {
            char name[16];
            std::snprintf(name, sizeof name, "User%d", n);
            const UWORD scene = static_cast<UWORD>(n == stored ? 7 : 0);
            mProfiles->Send(mIdentification->GetHandle(), static_cast<UWORD>(0x1002 + n),
                            ProfileBytes(name, true, scene, withPassword && n == stored));
            Drain();
        }
    }
    void Login(UWORD user)
    {
        // The user id travels high byte first: user 12 is sent as 0, 12.
        mScreen->Send(mIdentification->GetHandle(), 0x1000, {static_cast<UBYTE>(user >> 8), static_cast<UBYTE>(user)});
        Drain();
    }

    std::unique_ptr<cRecordingListener> mProfiles;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cRecordingListener> mPatchManager;
    std::unique_ptr<cOruSurfaceUserIdentification> mIdentification;
    // Raised by the callback that Make hands over. Tests set it to zero just before the step they
    // measure, since earlier logins may have raised it.
    int mRefreshes = 0;
};
} // namespace

TEST_F(UserIdentificationTest, LoginsAndProfilesComeOnlyFromTheLinkedLocalObjects)
{
    Make();
    EXPECT_FALSE(mIdentification->CurrentUserHasPermission(10)) << "no profiles yet";
    cLogCapture log;
    // A profile from any other object is refused.
    mScreen->Send(mIdentification->GetHandle(), 0x1002, ProfileBytes("Intruder", true, 0, false));
    Drain();
    EXPECT_EQ(log.Count("User identification method 0x1002"), 1);
    SendProfiles(9, true);
    EXPECT_TRUE(mIdentification->AreAllProfilesReceived());
    EXPECT_STREQ(mIdentification->GetProfile(0).GetName(), "User0");

    // A login from an object that is not linked, or over a connection, is refused.
    cRecordingListener stranger("Stranger");
    stranger.Send(mIdentification->GetHandle(), 0x1000, {0, 2});
    Drain();
    // The source is the linked login screen, so only the nonzero connection id gives a ground for
    // refusal. The message goes straight to EntrypointMessage and needs no Drain.
    cKivNetMessage remote;
    remote.mConnectionId = 1;
    remote.mSource = mScreen->GetHandle();
    remote.mDestination = mIdentification->GetHandle();
    remote.mMethod = 0x1000;
    remote.SetLength(2);
    remote.SetUWORD(3, 0);
    mIdentification->EntrypointMessage(&remote);
    // Only the stored user (0 on a first start, no password) was logged in, when the profiles were complete.
    EXPECT_EQ(mIdentification->GetCurrentUserID(), 0);
    // One line for the stranger, one for the remote message.
    EXPECT_EQ(log.Count("User identification method 0x1000"), 2);

    Login(12);
    EXPECT_EQ(log.Count("User ID 12 is not valid"), 1);
    Login(2);
    EXPECT_EQ(mIdentification->GetCurrentUserID(), 2);
    EXPECT_TRUE(mIdentification->CurrentUserHasPermission(10));
}

TEST_F(UserIdentificationTest, TheStoredUserComesBackWithoutItsSceneButWithTheRefreshAndTheLogLine)
{
    Make();
    SendProfiles(9, false);
    mRefreshes = 0;
    {
        cEventCapture events;
        Login(3);
        EXPECT_EQ(mRefreshes, 1);
        EXPECT_TRUE(events.Contains("User3 logged in"));
    }
    // Restart: the stored user 3 (no password) is logged in again once the tenth profile arrives; its scene is
    // not recalled, but the surface refreshes and the login is logged.
    mIdentification.reset();
    OpenMemory();
    mRefreshes = 0;
    cEventCapture events;
    Make();
    // Forgets what was recorded before the restart, so the count of 0x1000 below covers the
    // restored login alone.
    mPatchManager->Clear();
    // User 3 has scene 7 this time, so a recall, if one were made, would have a scene to show.
    SendProfiles(3, false);
    EXPECT_EQ(mIdentification->GetCurrentUserID(), 3);
    EXPECT_EQ(mRefreshes, 1);
    EXPECT_TRUE(events.Contains("User3 logged in"));
    EXPECT_EQ(mPatchManager->Count(0x1000), 0);

    // A real change recalls the new user's scene through the patch manager.
    mIdentification.reset();
    OpenMemory();
    Make();
    SendProfiles(5, false);
    Login(5);
    // The patch manager was last cleared before the first restart, so exactly one message also
    // means that neither restored login recalled a scene.
    ASSERT_EQ(mPatchManager->Count(0x1000), 1);
    EXPECT_EQ(mPatchManager->WithMethod(0x1000)[0].GetUWORD(0), 7);
}

TEST_F(UserIdentificationTest, ALoginIsPassedOnAsItCameAndANewListenerHearsTheCurrentThenThePreviousUser)
{
    Make();
    SendProfiles(9, false);
    Login(2);
    cRecordingListener display("Display");
    display.ListenTo(*mIdentification, 0x1000, true);
    display.ListenTo(*mIdentification, 0x1001, true);
    Drain();
    std::vector<cKivNetMessage> heard;
    for (const cKivNetMessage& message : display.Messages())
    {
        if (message.mMethod == 0x1000 || message.mMethod == 0x1001)
        {
            heard.push_back(message);
        }
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].mMethod, 0x1000);
    EXPECT_EQ(heard[0].GetUWORD(0), 2);
    EXPECT_EQ(heard[1].mMethod, 0x1001);
    // User 0 was logged in when the profiles were complete, which makes it the one before user 2.
    EXPECT_EQ(heard[1].GetUWORD(0), 0);

    // The cases share one identification object and run in order: the first makes user 4 current,
    // and the other three must leave it so. passedOn counts what the display hears on 0x1000.
    struct sCase
    {
        UWORD method;
        std::vector<UBYTE> data;
        UWORD current;
        int passedOn;
        int tooShort;
    };
    // A login is passed on even when the user id is refused; a short one is logged and dropped; a scene recall
    // to 0x100C is taken and does nothing.
    const sCase cases[] = {
        {0x1000, {0, 4}, 4, 1, 0},
        {0x1000, {0, 12}, 4, 1, 0},
        {0x1000, {5}, 4, 0, 1},
        {0x100C, {0, 6}, 4, 0, 0},
    };
    for (const sCase& c : cases)
    {
        display.Clear();
        cLogCapture log;
        mScreen->Send(mIdentification->GetHandle(), c.method, c.data);
        Drain();
        EXPECT_EQ(mIdentification->GetCurrentUserID(), c.current) << c.method;
        EXPECT_EQ(display.Count(0x1000), c.passedOn) << c.method;
        EXPECT_EQ(log.Count("Message too short: Method: 0x1000"), c.tooShort) << c.method;
        EXPECT_EQ(log.Count("0x100C"), 0);
    }
}
