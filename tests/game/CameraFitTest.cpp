/*
 * Checks that CameraFitRectTransform zooms and moves a camera so that a board on the plane z = 0
 * fills a given region of a canvas. A test places the region, picks the camera kind, calls Fit
 * with a board and a pivot, then reads the camera back. Most checks use viewport units from 0 to
 * 1, in which the region's share of the canvas and the projected board can be compared directly.
 * Fit keeps the first measurement that succeeds, so the region has to be placed before the first
 * Fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Testing.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Core/QorStatics.h"
#include "game/Logic/Camera/CameraFitRectTransform.h"
#include "game/Logic/Camera/CameraHelper.h"

using namespace Engine;
using Game::CameraFitRectTransform;
using Game::CameraHelper;

namespace {

// A canvas rectangle of 1080 x 2160 units with a region inside it, and a camera at z = -10 looking
// at the board plane, portrait (aspect 0.5).
class CameraFit : public ::testing::Test {
protected:
    CameraFit() {
        // The framework's static state is cleared before the engine is built and again after it is
        // gone, so nothing carries over between tests.
        QorFramework::QorStatics::ResetAll();
        engine = std::make_unique<Testing>();
        GameObject* cameraGo = GameObject::Create("Camera");
        cameraGo->transform()->position({0, 0, -10});
        camera = cameraGo->AddComponent<Camera>();
        // The same ratio as the canvas, 1080 / 2160, so a share of the canvas is also a share of
        // the camera's view.
        camera->aspect(0.5f);

        GameObject* canvasGo = GameObject::Create("Canvas", nullptr, true);
        canvas = canvasGo->rectTransform();
        canvas->sizeDelta({1080, 2160});
        GameObject* regionGo = GameObject::Create("Region", canvas, true);
        region = regionGo->rectTransform();

        fit = cameraGo->AddComponent<CameraFitRectTransform>();
        fit->camera(camera);
        fit->canvasRect(canvas);
        fit->targetRect(region);
    }
    ~CameraFit() override {
        // The engine goes first, while the statics it may still use are intact; resetting them
        // comes last.
        engine.reset();
        QorFramework::QorStatics::ResetAll();
    }

    // The centre is an offset from the canvas centre, in canvas units with y pointing up.
    void Region(Vector2 centre, Vector2 size) {
        region->anchoredPosition(centre);
        region->sizeDelta(size);
    }
    void Perspective(float fov) {
        camera->orthographic(false);
        camera->fieldOfView(fov);
    }
    Vector3 cameraPosition() const { return camera->transform()->position(); }

    // The board's corners land inside the region's part of the view (a small tolerance).
    void ExpectBoardInsideRegion(Rect board) {
        // Corner 0 is the bottom left and corner 2 the top right. A 1080 square centred at (0,
        // 270) runs from 810 to 1890 of the 2160 units of height, so bottom is 0.375 and top
        // 0.875.
        Vector3 corners[4];
        region->GetWorldCorners(corners);
        Vector3 canvasCorners[4];
        canvas->GetWorldCorners(canvasCorners);
        Vector2 canvasSize = Vector2(canvasCorners[2] - canvasCorners[0]);
        float left = (corners[0].x - canvasCorners[0].x) / canvasSize.x;
        float right = (corners[2].x - canvasCorners[0].x) / canvasSize.x;
        float bottom = (corners[0].y - canvasCorners[0].y) / canvasSize.y;
        float top = (corners[2].y - canvasCorners[0].y) / canvasSize.y;
        // min and max give two opposite corners and the other two are put together by hand, so all
        // four are tested.
        for (Vector2 p : {board.min(), board.max(), Vector2{board.xMin(), board.yMax()},
                          Vector2{board.xMax(), board.yMin()}}) {
            Vector3 v = camera->WorldToViewportPoint({p.x, p.y, 0});
            EXPECT_GE(v.x, left - 1e-4f);
            EXPECT_LE(v.x, right + 1e-4f);
            EXPECT_GE(v.y, bottom - 1e-4f);
            EXPECT_LE(v.y, top + 1e-4f);
        }
    }

    std::unique_ptr<Testing> engine;
    Camera* camera = nullptr;
    RectTransform* canvas = nullptr;
    RectTransform* region = nullptr;
    CameraFitRectTransform* fit = nullptr;
};

TEST_F(CameraFit, OrthographicWorkedExample) {
    // A square region centred 270 units above the canvas centre.
    Region({0, 270}, {1080, 1080});
    fit->Fit({-3.5f, -3.5f, 7, 7}, {0.5f, 0.5f});

    // The region spans the full canvas width, so the 7 wide board needs a view 7 wide. At aspect
    // 0.5 that view is 14 high, and the orthographic size is half the height.
    EXPECT_NEAR(camera->orthographicSize(), 7, 1e-4f);
    EXPECT_NEAR(fit->viewWidth(), 7, 1e-4f);
    EXPECT_NEAR(fit->viewHeight(), 14, 1e-4f);
    EXPECT_NEAR(cameraPosition().x, 0, 1e-4f);
    // The region's centre sits at 0.625 of the view, 0.125 above the middle. Of 14 units that is
    // 1.75, so the camera drops by as much to lift the board there.
    EXPECT_NEAR(cameraPosition().y, -1.75f, 1e-4f);
    // An orthographic fit changes the size and leaves the distance alone.
    EXPECT_FLOAT_EQ(cameraPosition().z, -10);
    // Paddings are shares of the canvas: 270 / 2160 above the region and 810 / 2160 below it.
    EXPECT_NEAR(fit->paddingTop(), 0.125f, 1e-5f);
    EXPECT_NEAR(fit->paddingBottom(), 0.375f, 1e-5f);
    EXPECT_NEAR(fit->paddingLeft(), 0, 1e-5f);
    EXPECT_NEAR(fit->paddingRight(), 0, 1e-5f);
    ExpectBoardInsideRegion({-3.5f, -3.5f, 7, 7});
    // The board's centre is the region's centre.
    Vector3 centre = camera->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.625f, 1e-4f);
}

TEST_F(CameraFit, PerspectiveWorkedExample) {
    Perspective(60);
    Region({0, 270}, {1080, 1080});
    // Half the height over the tangent of half the angle: 7 / tan 30° = 12.1244.
    EXPECT_NEAR(CameraHelper::GetZoomDistanceByHeight(camera, 14), 12.1244f, 1e-3f);
    // The aspect narrows the tangent, not the angle: 2 * atan(0.5 * tan 30°) = 32.204°, where
    // halving 60° would give 30°.
    EXPECT_NEAR(CameraHelper::GetHorizontalFieldOfView(camera), 32.204f, 1e-2f);
    // A width of 7 at aspect 0.5 is a height of 14, so both helpers must give the same distance.
    EXPECT_NEAR(CameraHelper::GetZoomDistanceByWidth(camera, 7), 12.1244f, 1e-3f);

    fit->Fit({-3.5f, -3.5f, 7, 7}, {0.5f, 0.5f});

    // A perspective fit backs the camera away instead of resizing the view. The board lies at z =
    // 0, so the distance appears as a negative z.
    EXPECT_NEAR(cameraPosition().z, -12.1244f, 1e-3f);
    EXPECT_NEAR(fit->viewWidth(), 7, 1e-3f);
    EXPECT_NEAR(fit->viewHeight(), 14, 1e-3f);
    EXPECT_NEAR(cameraPosition().x, 0, 1e-4f);
    EXPECT_NEAR(cameraPosition().y, -1.75f, 1e-3f);
    ExpectBoardInsideRegion({-3.5f, -3.5f, 7, 7});
}

// Width-bound and height-bound boards, both camera kinds: the board ends wholly inside the region
// and centred in it, touching the region on the tighter side.
struct FitCase {
    const char* name;
    bool perspective;
    Vector2 regionCentre, regionSize;
    Rect board;
    // The width binds when board width over region width is the larger ratio. It is written by
    // hand for each case, as a check on the choice Fit makes.
    bool widthBound;
};

// googletest finds this overload by argument type and prints the case name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraFitCases : public CameraFit, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CameraFitCases, BoardFillsTheTighterSideAndSitsCentred) {
    const FitCase& c = GetParam();
    // Cases without the flag keep the camera as the fixture made it, which is orthographic.
    if (c.perspective) Perspective(60);
    Region(c.regionCentre, c.regionSize);
    fit->Fit(c.board, {0.5f, 0.5f});

    ExpectBoardInsideRegion(c.board);
    Vector3 corners[4];
    region->GetWorldCorners(corners);
    Vector3 canvasCorners[4];
    canvas->GetWorldCorners(canvasCorners);
    Vector2 canvasSize = Vector2(canvasCorners[2] - canvasCorners[0]);
    // The canvas is centred on the origin, so dividing by its size gives -0.5 to 0.5 and the added
    // half shifts that to viewport units: 270 / 2160 + 0.5 = 0.625.
    Vector2 regionCentreViewport{(corners[0].x + corners[2].x) / 2 / canvasSize.x + 0.5f,
                                 (corners[0].y + corners[2].y) / 2 / canvasSize.y + 0.5f};
    Vector3 centre = camera->WorldToViewportPoint({c.board.center().x, c.board.center().y, 0});
    EXPECT_NEAR(centre.x, regionCentreViewport.x, 1e-4f);
    EXPECT_NEAR(centre.y, regionCentreViewport.y, 1e-4f);

    Vector3 lo = camera->WorldToViewportPoint({c.board.xMin(), c.board.yMin(), 0});
    Vector3 hi = camera->WorldToViewportPoint({c.board.xMax(), c.board.yMax(), 0});
    float regionW = c.regionSize.x / canvasSize.x, regionH = c.regionSize.y / canvasSize.y;
    // The binding side must match the region exactly and the other must stay strictly smaller. A 9
    // x 7 board in the 1080 square gets a view of 9 x 18: it fills the width, while its height
    // takes 7 / 18 = 0.39 of the view against the region's 0.5.
    if (c.widthBound) {
        EXPECT_NEAR(hi.x - lo.x, regionW, 1e-4f);
        EXPECT_LT(hi.y - lo.y, regionH);
    } else {
        EXPECT_NEAR(hi.y - lo.y, regionH, 1e-4f);
        EXPECT_LT(hi.x - lo.x, regionW);
    }
}

// Wide and tall are relative to the region. The closest call is PerspectiveTallBoard, where 11 /
// 900 = 0.0122 just beats 7 / 600 = 0.0117 and the height decides. The names become parts of test
// names, so each must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Game, CameraFitCases,
    ::testing::Values(
        FitCase{"WideBoardSquareRegion", false, {0, 270}, {1080, 1080}, {-4.5f, -3.5f, 9, 7}, true},
        FitCase{"TallBoardSquareRegion", false, {0, 270}, {1080, 1080}, {-3.5f, -5.5f, 7, 11}, false},
        FitCase{"WideBoardOffCentreRegion", false, {-100, -300}, {600, 900}, {2, 3, 9, 7}, true},
        FitCase{"TallBoardWideRegion", false, {200, 100}, {900, 700}, {-1, -1, 7, 11}, false},
        FitCase{"PerspectiveWideBoard", true, {0, 270}, {1080, 1080}, {-4.5f, -3.5f, 9, 7}, true},
        FitCase{"PerspectiveTallBoard", true, {-100, -300}, {600, 900}, {2, 3, 7, 11}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFit, PivotSlidesTheBoardWithinTheSpareRoom) {
    // A 7 x 14 board in the square region: the height decides, 7 units spare across.
    Region({0, 270}, {1080, 1080});
    // The region is half the canvas high, so a board 14 high needs a view of 28 by 14. The board
    // then covers half the width, and its left edge can slide from 0 through 0.25 to 0.5.
    Rect board{-3.5f, -7, 7, 14};
    struct {
        Vector2 pivot;
        float regionEdge;  // the viewport x that the board's left edge reaches
    } cases[] = {{{0, 0.5f}, 0}, {{0.5f, 0.5f}, 0.25f}, {{1, 0.5f}, 0.5f}};
    for (const auto& c : cases) {
        // The same component fits again each time; the pivot is applied anew although the region's
        // measurement is kept.
        fit->Fit(board, c.pivot);
        EXPECT_NEAR(camera->WorldToViewportPoint({board.xMin(), 0, 0}).x, c.regionEdge, 1e-4f) << c.pivot.x;
        ExpectBoardInsideRegion(board);
    }
}

TEST_F(CameraFit, MeasuresCanvasAndRegionOnlyOnTheFirstFit) {
    Region({0, 270}, {1080, 1080});
    fit->Fit({-3.5f, -3.5f, 7, 7}, {0.5f, 0.5f});
    float top = fit->paddingTop(), bottom = fit->paddingBottom();

    // The canvas and the region change; the later fit still uses the first proportions.
    canvas->sizeDelta({1080, 1080});
    Region({0, 0}, {540, 540});
    fit->Fit({-3.5f, -3.5f, 7, 7}, {0.5f, 0.5f});
    // Measured afresh, the 540 square in the 1080 canvas would give 0.25 above and below instead
    // of 0.125 and 0.375, and the size would come out as 14 instead of 7.
    EXPECT_FLOAT_EQ(fit->paddingTop(), top);
    EXPECT_FLOAT_EQ(fit->paddingBottom(), bottom);
    EXPECT_NEAR(camera->orthographicSize(), 7, 1e-4f);
    EXPECT_NEAR(cameraPosition().y, -1.75f, 1e-4f);
}

TEST_F(CameraFit, MissingOrEmptyRectanglesLeaveTheCameraAlone) {
    // One side of zero is enough to make the region unusable, whatever the other side is.
    Region({0, 0}, {0, 500});
    fit->Fit({-3.5f, -3.5f, 7, 7}, {0.5f, 0.5f});
    // 5 is the size the camera had before any fit, so neither the zoom nor the position was
    // touched.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
    EXPECT_EQ(cameraPosition(), (Vector3{0, 0, -10}));

    // Given a size, the next fit measures afresh and works.
    Region({0, 270}, {1080, 1080});
    fit->Fit({-3.5f, -3.5f, 7, 7}, {0.5f, 0.5f});
    EXPECT_NEAR(camera->orthographicSize(), 7, 1e-4f);

    fit->targetRect(nullptr);
    CameraFitRectTransform* other = camera->gameObject()->AddComponent<CameraFitRectTransform>();
    // This component was given no canvas and no region, so the camera keeps the size of 7 from the
    // earlier fit; a board 20 wide would need at least 20 at this aspect.
    other->Fit({0, 0, 20, 20}, {0.5f, 0.5f});
    EXPECT_NEAR(camera->orthographicSize(), 7, 1e-4f);
}

}  // namespace
