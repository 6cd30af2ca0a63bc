// Handles read their target until it dies and null after, however they were copied, moved or kept.
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace {

using engine::GameObject;
using engine::Handle;

class EngineHandle : public enginetest::EngineFixture {};

TEST_F(EngineHandle, CopiesMovesAndAssignmentsAllFollowTheTarget) {
    GameObject* a = scene->CreateGameObject("A");
    GameObject* b = scene->CreateGameObject("B");
    Handle<GameObject> ha(a);
    Handle<GameObject> copy(ha);
    Handle<GameObject> moved(std::move(copy));
    EXPECT_FALSE(copy) << "a moved-from handle is empty";
    Handle<GameObject> assigned(b);
    assigned = ha; // lets go of b
    Handle<GameObject> self(b);
    self = *&self;
    Handle<GameObject> moveAssigned;
    moveAssigned = Handle<GameObject>(b);
    std::vector<Handle<GameObject>> many(100, ha); // one target, many holders
    EXPECT_EQ(moved.Get(), a);
    EXPECT_EQ(assigned.Get(), a);
    EXPECT_EQ(self.Get(), b);

    scene->DestroyImmediate(a);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(assigned);
    for (const auto& h : many)
        EXPECT_FALSE(h);
    EXPECT_EQ(self.Get(), b) << "a handle to another object is untouched";
    EXPECT_EQ(moveAssigned.Get(), b);

    // Made from an object already dead, and handles that outlive the whole scene.
    Handle<GameObject> late(a);
    EXPECT_FALSE(late);
    EXPECT_TRUE(late == nullptr);
    scene.reset();
    EXPECT_FALSE(self);
    EXPECT_FALSE(moveAssigned);
    self.Reset(); // releasing after the scene is gone
}

// SDK callbacks copy and read handles on their own threads while the main thread destroys the targets.
TEST_F(EngineHandle, HandlesCopiedOnOtherThreadsReadNullOnceTheTargetDies) {
    constexpr int OBJECTS = 64;
    std::vector<Handle<GameObject>> handles;
    for (int i = 0; i < OBJECTS; ++i)
        handles.emplace_back(scene->CreateGameObject("O"));
    std::atomic<int> ready{0};
    std::atomic<bool> killed{false};
    std::atomic<int> aliveAfterKill{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&handles, &ready, &killed, &aliveAfterKill] {
            std::vector<Handle<GameObject>> mine = handles; // copied on this thread
            ready.fetch_add(1);
            while (!killed.load()) {
                std::vector<Handle<GameObject>> again = mine;
                mine = std::move(again);
            }
            for (const auto& h : mine)
                if (h) aliveAfterKill.fetch_add(1);
        });
    while (ready.load() < 4)
        std::this_thread::yield();
    for (const auto& h : handles)
        scene->DestroyImmediate(h.Get());
    killed.store(true);
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(aliveAfterKill.load(), 0);
    for (const auto& h : handles)
        EXPECT_FALSE(h);
}

} // namespace
