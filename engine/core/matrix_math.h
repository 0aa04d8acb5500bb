#pragma once
// The 4 x 4 matrix product that placing objects does most (a parent's world
// matrix times a child's local one). Each result column is summed in glm's
// order, (a0 b0 + a1 b1) + a2 b2 + a3 b3, without fused multiply-adds, so the
// result is bit for bit glm's; on x86-64 the four lanes of a column go
// together in one SSE register.
#include <glm/mat4x4.hpp>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace rw {

inline glm::mat4 MulMat4(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE__)
    static_assert(sizeof(glm::mat4) == 16 * sizeof(float));
    const __m128 a0 = _mm_loadu_ps(&a[0][0]);
    const __m128 a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]);
    const __m128 a3 = _mm_loadu_ps(&a[3][0]);
    glm::mat4 out;
    for (int i = 0; i < 4; ++i) {
        const __m128 s0 = _mm_mul_ps(a0, _mm_set1_ps(b[i][0]));
        const __m128 s1 = _mm_mul_ps(a1, _mm_set1_ps(b[i][1]));
        const __m128 s2 = _mm_mul_ps(a2, _mm_set1_ps(b[i][2]));
        const __m128 s3 = _mm_mul_ps(a3, _mm_set1_ps(b[i][3]));
        _mm_storeu_ps(&out[i][0], _mm_add_ps(_mm_add_ps(_mm_add_ps(s0, s1), s2), s3));
    }
    return out;
#else
    return a * b;
#endif
}

}  // namespace rw
