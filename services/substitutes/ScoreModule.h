/*
 * Declares the score interface and its implementation over a local store and a leaderboard.
 * Callers record a result with a SetNewBest method and then publish it with the matching Submit
 * method; the GetBest methods reconcile both sources. A board should be used with either the High
 * or the Low methods, since both kinds share one stored number per board id and nothing records
 * which kind it is.
 */
#pragma once
// Best scores per board: the local score in a store, reconciled with the leaderboard's. High scores:
// bigger is better. Low scores: smaller is better and 0 means none.
#include <functional>
#include <string>

namespace Zarvo {

class IDataService;
class ILeaderBoardService;

class IScoreService {
public:
    virtual ~IScoreService() = default;
    // isServerScore may be null. It is set to true just when this call took the server's score
    // over the local one.
    virtual int GetBestHighScore(const std::string& boardId, bool* isServerScore = nullptr) = 0;
    virtual int GetBestLowScore(const std::string& boardId, bool* isServerScore = nullptr) = 0;
    // Returns true if the score was stored as the new local best.
    virtual bool SetNewBestHighScore(int score, const std::string& boardId) = 0;
    virtual bool SetNewBestLowScore(int score, const std::string& boardId) = 0;
    // The return value tells whether a score was handed to the leaderboard; the callback tells how
    // that went, or gets false if nothing was sent.
    virtual bool SubmitBestHighScore(const std::string& boardId, std::function<void(bool)> callback) = 0;
    virtual bool SubmitBestLowScore(const std::string& boardId, std::function<void(bool)> callback) = 0;
    virtual bool SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                                      std::function<void(bool)> callback) = 0;
    virtual int GetLocalScore(const std::string& boardId) = 0;
    virtual int GetServerScore(const std::string& boardId, int defaultValue) = 0;
};

class ScoreModule : public IScoreService {
public:
    ScoreModule(IDataService& dataService, ILeaderBoardService& leaderBoardService)
        : m_DataService(dataService), m_LeaderBoard(leaderBoardService) {}

    int GetBestHighScore(const std::string& boardId, bool* isServerScore = nullptr) override;
    int GetBestLowScore(const std::string& boardId, bool* isServerScore = nullptr) override;
    bool SetNewBestHighScore(int score, const std::string& boardId) override;
    bool SetNewBestLowScore(int score, const std::string& boardId) override;
    bool SubmitBestHighScore(const std::string& boardId, std::function<void(bool)> callback) override;
    bool SubmitBestLowScore(const std::string& boardId, std::function<void(bool)> callback) override;
    bool SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                              std::function<void(bool)> callback) override;
    int GetLocalScore(const std::string& boardId) override;
    int GetServerScore(const std::string& boardId, int defaultValue) override;

private:
    // Held by reference and not owned: both services must outlive this object.
    IDataService& m_DataService;
    ILeaderBoardService& m_LeaderBoard;
};

} // namespace Zarvo
