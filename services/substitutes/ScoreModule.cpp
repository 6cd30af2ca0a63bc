/*
 * Compares a board's score in the local store with the leaderboard's and moves the better one
 * across. The GetBest methods pull a better server score into the store, the SetNewBest methods
 * build on them and write the store alone, and the Submit methods push a better local score to the
 * leaderboard. A new best therefore reaches the leaderboard after a separate Submit call.
 */
#include "services/substitutes/ScoreModule.h"

#include "core/data/IDataService.h"
#include "services/substitutes/ILeaderBoardService.h"

namespace Zarvo {

namespace {
void Answer(const std::function<void(bool)>& callback, bool value) {
    if (callback) callback(value);
}
} // namespace

int ScoreModule::GetLocalScore(const std::string& boardId) {
    // The board id is also the store's key; 0 stands for no score.
    return m_DataService.GetInt(boardId, 0);
}

int ScoreModule::GetServerScore(const std::string& boardId, int defaultValue) {
    return m_LeaderBoard.GetPlayerScore(boardId, defaultValue);
}

int ScoreModule::GetBestHighScore(const std::string& boardId, bool* isServerScore) {
    const int local = GetLocalScore(boardId);
    const int server = GetServerScore(boardId, 0);
    if (isServerScore) *isServerScore = false;
    if (local >= server) return local;
    // Reading can write: with local 50 and server 80, the store becomes 80 and the flag true. A
    // second call finds 80 on both sides and reports false.
    m_DataService.SetInt(boardId, server);
    if (isServerScore) *isServerScore = true;
    return server;
}

int ScoreModule::GetBestLowScore(const std::string& boardId, bool* isServerScore) {
    const int local = GetLocalScore(boardId);
    const int server = GetServerScore(boardId, 0);
    if (isServerScore) *isServerScore = false;
    // A local 0 (no score yet) never takes the server's.
    if (server >= local || server < 1 || local <= 0) return local;
    m_DataService.SetInt(boardId, server);
    if (isServerScore) *isServerScore = true;
    return server;
}

bool ScoreModule::SetNewBestHighScore(int score, const std::string& boardId) {
    // The comparison is with the reconciled best, so a score that beats the local one but not the
    // server's is refused. A tie is no new best.
    if (score <= GetBestHighScore(boardId)) return false;
    m_DataService.SetInt(boardId, score);
    return true;
}

bool ScoreModule::SetNewBestLowScore(int score, const std::string& boardId) {
    if (score <= 0) return false;
    const int best = GetBestLowScore(boardId);
    // With no best yet (0), any positive score is accepted; otherwise 30 replaces 40, but 40 does
    // not replace 40.
    if (best > 0 && score >= best) return false;
    m_DataService.SetInt(boardId, score);
    return true;
}

bool ScoreModule::SubmitBestHighScore(const std::string& boardId, std::function<void(bool)> callback) {
    const int local = GetLocalScore(boardId);
    if (GetServerScore(boardId, 0) < local) {
        m_LeaderBoard.SubmitPlayerScore(boardId, local, std::move(callback));
        return true;
    }
    // Nothing to send, so the callback gets false before this returns.
    Answer(callback, false);
    return false;
}

bool ScoreModule::SubmitBestLowScore(const std::string& boardId, std::function<void(bool)> callback) {
    const int local = GetLocalScore(boardId);
    const int server = GetServerScore(boardId, 0);
    // A server score of 0 or less means none there: local 40 is sent against 0 or 50, but not
    // against 30.
    if (local > 0 && (server <= 0 || server > local)) {
        m_LeaderBoard.SubmitPlayerScore(boardId, local, std::move(callback));
        return true;
    }
    Answer(callback, false);
    return false;
}

bool ScoreModule::SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                                       std::function<void(bool)> callback) {
    const int local1 = GetLocalScore(boardId);
    const int local2 = GetLocalScore(boardId2);
    // One board ahead of the server is enough; both local scores then go out in one call with one
    // callback.
    if (GetServerScore(boardId, 0) < local1 || GetServerScore(boardId2, 0) < local2) {
        m_LeaderBoard.SubmitPlayerScore(boardId, local1, boardId2, local2, std::move(callback));
        return true;
    }
    Answer(callback, false);
    return false;
}

} // namespace Zarvo
