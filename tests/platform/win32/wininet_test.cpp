// WinINet handles of an HTTP GET, which fails at sending while the machine has no network.
#include <wininet.h>

#include <gtest/gtest.h>

namespace {

TEST(win32sim_Internet, RequestIsBuiltAndFailsWhenSent) {
    HINTERNET session = InternetOpenA("zem_maya-1.5.1.3", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    HINTERNET connection = InternetConnectA(session, "www.vorlund.example", 80, "anonymous", nullptr,
                                            INTERNET_SERVICE_HTTP, 0, 0);
    ASSERT_NE(connection, nullptr);
    HINTERNET request =
        HttpOpenRequestA(connection, "GET", "/version_check/zem_maya", nullptr, nullptr, nullptr,
                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI, 0);
    ASSERT_NE(request, nullptr);

    DWORD timeout = 800;
    EXPECT_TRUE(InternetSetOptionA(request, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
    EXPECT_TRUE(InternetSetOptionA(request, INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout));
    EXPECT_FALSE(InternetSetOptionA(request, INTERNET_OPTION_SEND_TIMEOUT, &timeout, 2));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_BAD_OPTION_LENGTH));

    EXPECT_FALSE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_CANNOT_CONNECT));
    char body[16];
    DWORD read = 99;
    EXPECT_FALSE(InternetReadFile(request, body, sizeof body, &read));
    EXPECT_EQ(read, 0u);

    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));
    EXPECT_TRUE(InternetCloseHandle(session));
    EXPECT_FALSE(InternetCloseHandle(session));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(win32sim_Internet, HandlesOfTheWrongKindAreRefused) {
    HINTERNET session = InternetOpenA("agent", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    EXPECT_EQ(HttpOpenRequestA(session, "GET", "/", nullptr, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
    EXPECT_FALSE(HttpSendRequestA(session, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
    EXPECT_EQ(InternetConnectA(nullptr, "host", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    InternetCloseHandle(session);
}

}  // namespace
