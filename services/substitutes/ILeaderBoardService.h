/*
 * Defines the leaderboard calls that score code relies on, with an in-memory version that needs no
 * connection. Submitted values go into a map by board id, and GetPlayerScore reads them back from
 * there. The mock's callbacks run inside the call itself, before it returns, so a caller must be
 * ready for its callback at that point.
 */
#pragma once
// Online leaderboards. The desktop build has none: LeaderBoardMock keeps scores in memory for the run.
#include <functional>
#include <map>
#include <string>

namespace Zarvo {

class ILeaderBoardService {
public:
    virtual ~ILeaderBoardService() = default;
    virtual void ConnectService(std::function<void(bool)> callback) = 0;
    // defaultValue is what comes back for a board without a score, so the caller chooses how
    // "none" looks.
    virtual int GetPlayerScore(const std::string& boardId, int defaultValue) = 0;
    virtual void RequestPlayerScore(const std::string& boardId, std::function<void(bool)> callback) = 0;
    virtual void SubmitPlayerScore(const std::string& boardId, int value,
                                   std::function<void(bool)> callback) = 0;
    virtual void SubmitPlayerScore(const std::string& boardId1, int value1, const std::string& boardId2,
                                   int value2, std::function<void(bool)> callback) = 0;
    virtual void ShowLeaderBoard() = 0;
    virtual std::string GetLastResult() const = 0;
};

class LeaderBoardMock : public ILeaderBoardService {
public:
    void ConnectService(std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    int GetPlayerScore(const std::string& boardId, int defaultValue) override {
        const auto it = data.find(boardId);
        return it == data.end() ? defaultValue : it->second;
    }
    // No server to ask: the callback is not called.
    void RequestPlayerScore(const std::string&, std::function<void(bool)>) override {}
    void SubmitPlayerScore(const std::string& boardId, int value,
                           std::function<void(bool)> callback) override {
        // The last value wins, with no comparison: submitting 80 and then 50 leaves 50. Deciding
        // whether a score is better is up to the caller.
        data[boardId] = value;
        if (callback) callback(true);
    }
    void SubmitPlayerScore(const std::string& boardId1, int value1, const std::string& boardId2, int value2,
                           std::function<void(bool)> callback) override {
        // If both ids are the same, value2 remains.
        data[boardId1] = value1;
        data[boardId2] = value2;
        // One callback answers for both boards.
        if (callback) callback(true);
    }
    void ShowLeaderBoard() override {}
    std::string GetLastResult() const override { return ""; }
    const std::map<std::string, int>& GetData() const { return data; }

private:
    std::map<std::string, int> data;
};

} // namespace Zarvo
