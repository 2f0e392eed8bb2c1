#include <gtest/gtest.h>

#include <map>

#include "engine/core/World.h"
#include "game/core/ES_Probabilidades.h"
#include "game/core/ES_Utilidades.h"

TEST(Utilidades, AnguloAndAdaptar) {
    struct { float in, out; } angulos[] = {{190, -170}, {180, 180}, {0, 0}, {359, -1}, {-20, -20}};
    for (auto c : angulos) EXPECT_FLOAT_EQ(ES_Utilidades::Angulo(c.in), c.out) << c.in;
    struct { float f, d; int mn, mx; float out; } adaptar[] = {
        {0.97f, 0.05f, 0, 1, 1}, {0.02f, 0.05f, -1, 1, 0}, {-0.95f, 0.1f, -1, 1, -1},
        {0.5f, 0.1f, -1, 1, 0.5f}, {0.05f, 0.1f, -1, 1, 0}, {1.2f, 0.1f, -1, 1, 1.2f},
    };
    for (auto c : adaptar) EXPECT_FLOAT_EQ(ES_Utilidades::Adaptar(c.f, c.d, c.mn, c.mx), c.out) << c.f;
}

TEST(Utilidades, VectorRandomExcludesTheNamedAxis) {
    eng::World w;
    w.Seed(7);
    for (int eje = 0; eje <= 4; ++eje) {
        for (int i = 0; i < 50; ++i) {
            glm::vec3 v = ES_Utilidades::VectorRandom(glm::vec3(100), -2, 3, eje);
            for (int k = 0; k < 3; ++k) {
                if (k + 1 == eje) EXPECT_EQ(v[k], 0.0f);
                else EXPECT_TRUE(v[k] >= -2 && v[k] <= 3);
            }
        }
    }
}

TEST(Utilidades, GenerarIndexFollowsWeightsAndHandlesZeroAndEmpty) {
    eng::World w;
    w.Seed(3);
    EXPECT_EQ(ES_Probabilidades::GenerarIndex({}), -1);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ES_Probabilidades::GenerarIndex({0, 0, 5}), 2);
    std::map<int, int> counts;
    for (int i = 0; i < 20000; ++i) ++counts[ES_Probabilidades::GenerarIndex({1, 3})];
    EXPECT_NEAR(counts[1] / 20000.0, 0.75, 0.02);
    EXPECT_EQ(ES_Probabilidades::GenerarIndex({-1, -1}), -1) << "negative weights: no index qualifies";
}

TEST(Utilidades, MezclarIsAUniformPermutation) {
    eng::World w;
    w.Seed(11);
    // Every element can stay in place (a biased variant never leaves one where it was).
    std::map<std::vector<int>, int> seen;
    const int n = 24000;
    for (int i = 0; i < n; ++i) {
        std::vector<int> v = {0, 1, 2, 3};
        ES_Utilidades::Mezclar(v);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 24u) << "all 4! orders appear";
    for (auto& [perm, c] : seen) EXPECT_NEAR(c, n / 24, n / 24 * 0.15);
    std::vector<int> empty, one = {5};
    ES_Utilidades::Mezclar(empty);
    ES_Utilidades::Mezclar(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(Utilidades, RandomOfAnEmptyListIsRefused) {
    eng::World w;
    std::vector<int> v;
    EXPECT_THROW(ES_Utilidades::Random(v), std::out_of_range);
    std::vector<int> one = {4};
    EXPECT_EQ(ES_Utilidades::Random(one), 4);
}

TEST(Utilidades, AsignarEscalaGlobal) {
    eng::World w;
    auto* parent = w.CreateObject("p");
    parent->transform()->setLocalScale(glm::vec3(2));
    auto* child = w.CreateObject("c", parent->transform());
    ES_Utilidades::AsignarEscalaGlobal(child->transform(), glm::vec3(1));
    EXPECT_NEAR(glm::distance(child->transform()->localScale(), glm::vec3(0.5f)), 0, 1e-6f);
    parent->transform()->setLocalScale(glm::vec3(0, 1, 1));
    ES_Utilidades::AsignarEscalaGlobal(child->transform(), glm::vec3(1));
    glm::vec3 s = child->transform()->localScale();
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
}
