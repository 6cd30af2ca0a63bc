#pragma once
// Moves a transform along a path through waypoints (world or local position).
//
// The path starts where the transform stands when the tween starts; when that is not the first waypoint,
// the path runs from there to it first. OnWaypointChange(i) fires when waypoint i of the given list is
// reached: 0 at the start when the transform stands on it, then each in turn (in a closed path, reaching
// the first point again reports 0; a yoyo loop reports them backwards). Several reached in one step fire
// in order. A waypoint callback that pauses the tween leaves it exactly on that waypoint.
//
//   SetClosed()                 back to the first waypoint at the end (before the tween starts)
//   SetLookAt(lookAhead, up)    faces the point lookAhead (a share of the path, e.g. 0.01) further on
//   SetPathMode(mode)           Full3D: forward axis along the path; TopDown2D: turns about y only;
//                               Sidescroller2D: turns about z only, the right axis along the path
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Tween.h"
#include "engine/TweenPath.h"

namespace engine {

class Transform;

enum class PathMode { Full3D, TopDown2D, Sidescroller2D };

class PathTween : public Tween {
public:
    using WaypointCallback = std::function<void(int index)>;

    PathTween(Transform* target, std::vector<glm::vec3> waypoints, float duration, PathType type, bool local,
              int resolution = 10);

    PathTween& SetClosed(bool closed = true);
    PathTween& SetLookAt(float lookAhead, const glm::vec3& up = glm::vec3(0, 1, 0));
    PathTween& SetPathMode(PathMode mode);
    PathTween& OnWaypointChange(WaypointCallback fn);

    // The path followed (built when the tween starts; empty before).
    const TweenPath& path() const { return m_Path; }
    // The waypoint last reported, or -1.
    int CurrentWaypoint() const { return m_LastWaypoint; }

protected:
    void Startup() override;
    void Render(double fromFull, double toFull, bool first) override;
    void OnDeath(bool silent) override;

private:
    struct Mark {
        float fraction;
        int index; // into the caller's waypoints
    };
    struct Cursor {
        int loop = 0;
        float fraction = 0.0f;
        bool inclusive = true; // a mark exactly at `fraction` is still to fire
    };
    void Place(float fraction, bool backward);
    // Fires the marks passed going from `from` to `to` inside one loop; false when the tween stopped
    // (killed, or paused by a callback: then it is moved back to that mark).
    bool FireBetween(int loop, const Cursor& from, float to);
    bool Report(const Mark& mark, int loop);
    double TimeOf(int loop, float fraction) const;
    Transform* transform() const;

    Handle<Transform> m_Transform;
    std::vector<glm::vec3> m_Waypoints;
    PathType m_Type;
    bool m_Local;
    int m_Resolution;
    bool m_Closed = false;
    bool m_LookAt = false;
    float m_LookAhead = 0.01f;
    glm::vec3 m_Up{0, 1, 0};
    PathMode m_Mode = PathMode::Full3D;
    WaypointCallback m_OnWaypoint;

    TweenPath m_Path;
    std::vector<Mark> m_Marks; // sorted by fraction
    Cursor m_Cursor;
    int m_LastWaypoint = -1;
};

} // namespace engine
