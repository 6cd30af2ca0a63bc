/*
 * Defines the sign-in calls and a mock that is signed in from the start. The mock holds no state,
 * so nothing submitted to it changes a later answer, and the calls may come in any order.
 */
#pragma once
// Sign-in to a game service. The desktop build has none: LoginMock answers as a signed-in player.
#include <functional>
#include <string>

namespace Zarvo {

class ILoginService {
public:
    virtual ~ILoginService() = default;
    virtual void Login(const std::string& inputName, std::function<void(bool)> callback, bool isOldNick) = 0;
    virtual void IsHaveServerName(std::function<void(bool)> callback) = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetUserName() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void SubmitName(const std::string& name, std::function<void(bool)> callback) = 0;
    virtual void SubmitCountry(const std::string& code) = 0;
    virtual bool IsSubmitCountry() const = 0;
    virtual std::string GetCountry() const = 0;
    virtual void LogOut() = 0;
};

// Callbacks run when given; a missing one is skipped rather than called.
class LoginMock : public ILoginService {
public:
    void Login(const std::string&, std::function<void(bool)> callback, bool) override {
        Answer(callback, true);
    }
    // The one callback that gets false: to a caller, no name is held on a server, even after
    // SubmitName reported success.
    void IsHaveServerName(std::function<void(bool)> callback) override { Answer(callback, false); }
    std::string GetUserId() const override { return "Cheater"; }
    std::string GetUserName() const override { return "Cheater"; }
    bool IsLoggedIn() const override { return true; }
    void SubmitName(const std::string&, std::function<void(bool)> callback) override {
        Answer(callback, true);
    }
    // The code is dropped; GetCountry does not return it later.
    void SubmitCountry(const std::string&) override {}
    bool IsSubmitCountry() const override { return true; }
    std::string GetCountry() const override { return ""; }
    // Has no effect: IsLoggedIn stays true afterwards.
    void LogOut() override {}

private:
    // Runs the callback before the calling method returns, so callers see the result
    // synchronously.
    static void Answer(const std::function<void(bool)>& callback, bool value) {
        if (callback) callback(value);
    }
};

} // namespace Zarvo
