#pragma once
// Pointer handlers for components on objects with colliders (see Physics::DispatchPointer).
//
//   IPointerDownHandler::OnPointerDown   the pointer went down over a collider of this object (or of a
//                                        child without handlers of its own)
//   IPointerUpHandler::OnPointerUp       the pointer that went down on this object came up, wherever it
//                                        is now
// Handlers on disabled behaviours or inactive objects are skipped.

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown() = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp() = 0;
};

} // namespace engine
