#pragma once

namespace Engine {
struct Prefab;
}

namespace Game {

// The scene transition template named "SceneTransition" in QorFramework.QorFactory.json: a
// curtain in the accent colour with a star, over everything, that the animator's "FadeIn" and
// "FadeOut" clips fade in and out.
class ShowcaseSceneTransition {
public:
    ShowcaseSceneTransition() = delete;

    static const Engine::Prefab& Template();
    // Makes the template findable by its name.
    static void Register();
};

}  // namespace Game
