#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: it owns its root game objects, in order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }
    int rootCount() const { return static_cast<int>(_roots.size()) - _holes; }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Adopts a detached object as the last root; it comes to life if the scene is loaded.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;

    std::unique_ptr<GameObject> ReleaseRoot(const GameObject* root);
    void InsertRoot(std::unique_ptr<GameObject> root, int index);
    int IndexOfRoot(const GameObject* root) const;
    // Roots leave a hole that is closed on the next ordered access, so destroying many roots
    // costs no shifting each time.
    void Compact() const;

    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    mutable std::vector<std::unique_ptr<GameObject>> _roots;
    mutable int _holes = 0;
};

}  // namespace Engine
