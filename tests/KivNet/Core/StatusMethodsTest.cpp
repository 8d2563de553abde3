/*
 * Runs one table of methods through three ways of handling a status message: a setter that takes a
 * flag, a plain setter behind a blocking question, and HandleDirectStatusMethods. The callbacks
 * write what ran into a shared string, so each comparison checks the returned bool and the chosen
 * callback together.
 */
#include "KivNet/Core/StatusMethods.h"

#include <gtest/gtest.h>

#include <string>

TEST(StatusMethodsTest, EachFormRunsWhatItsMethodAsks)
{
    struct sCase
    {
        UWORD mMethod;
        bool mBlocked;
        const char* mPlain;   // setStatus(direct) / getStatus
        const char* mBlocking; // with the recall block
        const char* mDirect;   // without any recall
    };
    // "-" stands for a call that returned false; "" stands for one that returned true but ran no
    // callback, as the blocked recall does in the second form.
    const sCase cases[] = {
        {M_ALL_SET_CURRENT_STORE, false, "set 1", "set", "set"},
        {M_ALL_SET_CURRENT_STORE, true, "set 1", "set", "set"},
        {M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, false, "set 0", "set", "-"},
        {M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, true, "set 0", "", "-"},
        {M_ALL_GET_CURRENT_STORE, true, "get", "get", "get"},
        {M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, false, "-", "-", "-"},
        {PARAMETER_BASE, false, "-", "-", "-"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        cKivNetMessage message;
        message.mMethod = c.mMethod;
        std::string ran;
        const auto get = [&ran] { ran = "get"; };
        bool handled = HandleStatusMethods(
            &message, [&ran](bool direct) { ran = direct ? "set 1" : "set 0"; }, get);
        EXPECT_EQ(handled ? ran : "-", c.mPlain);

        // A blocked recall leaves the string untouched, so without this the "set 0" of the first
        // form would still be there.
        ran.clear();
        int asked = 0;
        handled = HandleStatusMethods(
            &message,
            [&] {
                ++asked;
                return c.mBlocked;
            },
            [&ran] { ran = "set"; }, get);
        EXPECT_EQ(handled ? ran : "-", c.mBlocking);
        // The block is asked about a recall only.
        EXPECT_EQ(asked, c.mMethod == M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED ? 1 : 0);

        ran.clear();
        handled = HandleDirectStatusMethods(
            &message, [&ran] { ran = "set"; }, get);
        EXPECT_EQ(handled ? ran : "-", c.mDirect);
    }
}
