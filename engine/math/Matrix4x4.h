/*
 * Holds a 4x4 float transform that starts as the identity, with builders for placement and
 * projection, composition, inversion and three ways to apply it to a vector.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Column-major 4x4 matrix; m[col][row].
struct Matrix4x4 {
    // The first index is the column, so a translation sits in m[3][0], m[3][1] and m[3][2].
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;          // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;       // affine only
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
};

}  // namespace Engine
