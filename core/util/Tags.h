/*
 * Gathers the tag texts as compile-time constants in a class that cannot be instantiated, so that
 * code shares one spelling.
 */
#pragma once
// The tags objects and templates carry; the vehicles' trigger contacts compare with the board ones.
namespace Zarvo {

class Tags {
public:
    Tags() = delete;

    // These are plain character pointers: == between two of them compares addresses, so compare
    // through std::string or std::string_view.
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* Vehicle = "Vehicle";
    static constexpr const char* Pedestrian = "Pedestrian";
    // The one text that differs from its constant's name: it contains a space.
    static constexpr const char* TrafficLight = "Traffic Light";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Barrier = "Barrier";
    static constexpr const char* House = "House";
    static constexpr const char* FireTruck = "FireTruck";
};

} // namespace Zarvo
