// Point clouds for the kd-tree benchmark, generated with a fixed seed.
#include "benchClouds.h"

#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kQueries = 20000;

void makeUniform(BenchCloud& c, int n) {
    std::mt19937_64 rng(n);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    c.n = n;
    c.rows = ktAllocPoints(n, 3);
    for (int i = 0; i < n; ++i)
        for (int d = 0; d < 3; ++d) c.rows[i][d] = u(rng);
    for (int i = 0; i < 3 * kQueries; ++i) c.queries.push_back(u(rng));
    c.radius = std::cbrt(6.0 / (M_PI * n));
}

// Every lattice point on the surface of the cube [0, s]^3, once: 6 s^2 + 2 vertices.
void makeSphereMesh(BenchCloud& c, int n) {
    const int s = std::max(1, int(std::lround(std::sqrt((n - 2) / 6.0))));
    c.n = 6 * s * s + 2;
    c.rows = ktAllocPoints(c.n, 3);
    int at = 0;
    for (int i = 0; i <= s; ++i) {
        for (int j = 0; j <= s; ++j) {
            for (int k = 0; k <= s; ++k) {
                if (i != 0 && i != s && j != 0 && j != s && k != 0 && k != s) {
                    k = s - 1;  // jump across the inside of the cube
                    continue;
                }
                double p[3] = {2.0 * i / s - 1.0, 2.0 * j / s - 1.0, 2.0 * k / s - 1.0};
                const double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (int d = 0; d < 3; ++d) c.rows[at][d] = p[d] / len;
                ++at;
            }
        }
    }
    std::mt19937_64 rng(n + 1);
    std::normal_distribution<double> g(0.0, 1.0);
    const double spacing = 2.0 / s;
    for (int q = 0; q < kQueries; ++q) {
        double p[3] = {g(rng), g(rng), g(rng)};
        const double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const double off = 1.0 + spacing * g(rng);  // within a few edge lengths of the surface
        for (double v : p) c.queries.push_back(v / len * off);
    }
    c.radius = std::sqrt(32.0 / c.n);  // about eight vertices of the surface within it
}

}  // namespace

const char* cloudName(CloudKind kind) {
    return kind == CloudKind::Uniform ? "uniform" : "sphere";
}

const BenchCloud& benchCloud(CloudKind kind, int n) {
    static std::map<std::pair<int, int>, std::unique_ptr<BenchCloud>> clouds;
    auto& slot = clouds[{int(kind), n}];
    if (!slot) {
        slot = std::make_unique<BenchCloud>();
        slot->kind = kind;
        if (kind == CloudKind::Uniform)
            makeUniform(*slot, n);
        else
            makeSphereMesh(*slot, n);
    }
    return *slot;
}
