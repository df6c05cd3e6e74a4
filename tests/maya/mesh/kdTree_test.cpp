// The kd-tree against brute force on random clouds, for every splitting rule and several bucket sizes.
#include <gtest/gtest.h>

#include <cfloat>
#include <set>
#include <string>

#include "kdTreeReference.h"
#include "mesh/KTTree.h"

namespace {

struct CloudCase {
    const char* name;
    int n, dim;
    int levels;        // 0: uniform coordinates; else that many values per axis (ties and duplicates)
    bool rowsInOrder;  // false: the row table is not the block's own order
};

// With levels 1 the only value drawn is 0/1, so the coincident cloud is 300 copies of the origin.
// The tie clouds must repeat points: five values on three axes give 125 positions for 1500 points,
// three values on five axes give 243 for 600.
const CloudCase kClouds[] = {
    {"empty", 0, 3, 0, true},
    {"one point", 1, 3, 0, true},
    {"two points", 2, 3, 0, true},
    {"uniform 3d", 2000, 3, 0, true},
    {"grid ties 3d", 1500, 3, 5, true},
    {"uniform 2d, rows reordered", 700, 2, 0, false},
    {"ties 5d", 600, 5, 3, true},
    {"uniform 3d, rows reordered", 500, 3, 0, false},
    {"coincident", 300, 3, 1, true},
    {"line with ties", 400, 1, 7, true},
    {"small uniform 3d", 37, 3, 0, true},
};
const int kBuckets[] = {1, 4, 16};

// A cloud with its queries and their brute-force answers, made once and shared by the trees of
// every rule and bucket size. The trees work on this row table, so it has to outlive them.
struct Built {
    Cloud cloud;
    std::vector<std::vector<double>> queries;
    std::vector<std::vector<std::pair<double, int>>> references;  // per query
    Built(const CloudCase& c, unsigned seed) : cloud(c.n, c.dim) {
        std::mt19937 rng(seed);
        fillRandom(cloud, rng, c.levels);
        // After the swap a row's number no longer gives its place in the block: with 700 points in
        // 2d, row 1 starts 1398 doubles in instead of 2. A search that computed addresses from the
        // first row would return wrong points.
        if (!c.rowsInOrder)
            std::reverse(cloud.rows + 1, cloud.rows + c.n);  // row 0 owns the block and stays put
        // The range is wider than the cloud's [0, 1), so some queries can fall outside the points'
        // bounding box.
        std::uniform_real_distribution<double> around(-0.2, 1.2);
        for (int q = 0; q < 40; ++q) {
            std::vector<double> query(c.dim);
            for (double& v : query) v = around(rng);
            queries.push_back(query);
        }
        // Queries placed exactly on cloud points give radius 0 something to find. An empty cloud
        // never enters the loop, so the remainder is not taken by zero.
        for (int i = 0; i < std::min(c.n, 10); ++i)
            queries.emplace_back(cloud.rows[i * 7 % c.n], cloud.rows[i * 7 % c.n] + c.dim);
        // This has to follow the reversal, because the indices in the answers are row numbers. The
        // full sorted list serves any k or radius later.
        for (const auto& query : queries) references.push_back(bruteForce(cloud, query.data()));
    }
};

// The first min(k, found) slots are the reference's nearest distances, each held by a distinct point at
// that very distance; the other slots are empty.
void expectSlots(const Cloud& c, const double* query, const std::vector<std::pair<double, int>>& reference,
                 int found, int k, const std::vector<int>& index, const std::vector<double>& distance) {
    // Indices are not compared with the reference's, since tied points may come back in another
    // order. The set catches one point filling two tied slots.
    std::set<int> seen;
    for (int i = 0; i < k; ++i) {
        if (i < std::min(k, found)) {
            ASSERT_EQ(distance[i], reference[i].first) << "slot " << i;
            // The two index checks are fatal because the next line reads a row through the index.
            ASSERT_GE(index[i], 0);
            ASSERT_LT(index[i], c.n);
            EXPECT_EQ(squaredDistance(c.rows[index[i]], query, c.dim), distance[i]) << "slot " << i;
            EXPECT_TRUE(seen.insert(index[i]).second) << "point " << index[i] << " twice";
        } else {
            // Callers prefill the slots with 99 and -1.0, so a slot the search leaves untouched
            // fails here.
            EXPECT_EQ(index[i], -1) << "slot " << i;
            EXPECT_EQ(distance[i], DBL_MAX) << "slot " << i;
        }
    }
}

// Runs the body on 198 trees: 11 clouds, 6 rules, 3 bucket sizes.
template <class Body>
void forEveryTree(Body body) {
    // Fixed seeds, one per cloud, make a failure repeatable.
    unsigned seed = 1;
    for (const CloudCase& c : kClouds) {
        Built built(c, seed++);
        for (int rule = 0; rule <= 5; ++rule) {
            for (int bucket : kBuckets) {
                SCOPED_TRACE(std::string(c.name) + ", rule " + std::to_string(rule) + ", bucket " +
                             std::to_string(bucket));
                KTTree tree(built.cloud.rows, c.n, c.dim, bucket, rule);
                body(built, tree);
                // A fatal assertion only leaves the function it is in, so without this check the
                // loops would go on to the remaining trees.
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace

TEST(mesh_KdTree, NearestMatchesBruteForce) {
    forEveryTree([](const Built& b, const KTTree& tree) {
        for (std::size_t q = 0; q < b.queries.size(); ++q) {
            const auto& query = b.queries[q];
            const auto& reference = b.references[q];
            // Beyond the point count only on small clouds: the long list costs more than it shows.
            for (int k : {1, 3, 8, b.cloud.n < 100 ? b.cloud.n + 2 : 50}) {
                std::vector<int> index(k, 99);
                std::vector<double> distance(k, -1.0);
                tree.kNearestSearch(query.data(), k, index.data(), distance.data());
                // Every point is a candidate here, so the cloud's size is passed as the number
                // found. With k = 3 and one point, slot 0 must hold it and slots 1 and 2 must be
                // empty.
                expectSlots(b.cloud, query.data(), reference, b.cloud.n, k, index, distance);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    });
}

TEST(mesh_KdTree, RadiusCountsAndKeepsTheNearest) {
    forEveryTree([](const Built& b, const KTTree& tree) {
        for (std::size_t q = 0; q < b.queries.size(); ++q) {
            const auto& query = b.queries[q];
            const auto& reference = b.references[q];
            // 0 finds exactly the points equal to the query; the others cut through the cloud.
            for (double radius : {0.0, 0.01, 0.04, 0.3, 4.0}) {
                // The radius is compared with squared distances, so 0.04 reaches points up to 0.2
                // away, the boundary included.
                int inRange = 0;
                while (inRange < b.cloud.n && reference[inRange].first <= radius) ++inRange;
                const int k = 5;
                std::vector<int> index(k, 99);
                std::vector<double> distance(k, -1.0);
                // The returned count is not capped at k. For a query on a point of the uniform 3d
                // cloud, all squared distances are below 3, so radius 4.0 must return 2000 while
                // five slots are filled.
                ASSERT_EQ(tree.fixedRadiusSearch(query.data(), radius, k, index.data(), distance.data()),
                          inRange)
                    << "radius " << radius;
                expectSlots(b.cloud, query.data(), reference, inRange, k, index, distance);
                EXPECT_EQ(tree.fixedRadiusSearch(query.data(), radius, k, nullptr, nullptr), inRange);
                // Only the distances wanted: they are still the nearest ones.
                std::vector<double> onlyDistance(k, -1.0);
                tree.fixedRadiusSearch(query.data(), radius, k, nullptr, onlyDistance.data());
                EXPECT_EQ(onlyDistance, distance);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    });
}

TEST(mesh_KdTree, ApproximateResultsStayWithinTheFactor) {
    forEveryTree([](const Built& b, const KTTree& tree) {
        for (double eps : {0.5, 2.0}) {
            // The error bound applies to plain distances, so it is squared for squared ones: eps
            // 0.5 allows a factor of 2.25, eps 2.0 a factor of 9.
            const double factor = (1.0 + eps) * (1.0 + eps);
            for (std::size_t q = 0; q < b.queries.size(); ++q) {
                const auto& query = b.queries[q];
                const auto& reference = b.references[q];
                const int k = std::min(4, b.cloud.n);
                if (k == 0) continue;
                std::vector<int> index(k);
                std::vector<double> distance(k);
                tree.kNearestSearch(query.data(), k, index.data(), distance.data(), eps);
                for (int i = 0; i < k; ++i) {
                    ASSERT_GE(index[i], 0);
                    EXPECT_EQ(squaredDistance(b.cloud.rows[index[i]], query.data(), b.cloud.dim),
                              distance[i]);
                    // Where the reference distance is 0 the bound is 0 too, so a query on a cloud
                    // point must still get an exact hit.
                    EXPECT_LE(distance[i], factor * reference[i].first) << "eps " << eps << ", slot " << i;
                    if (i > 0) {
                        EXPECT_LE(distance[i - 1], distance[i]);
                    }
                }
            }
        }
    });
}

// Mesh vertices sit on grids, and the radius a caller asks for is often a grid distance, so many points
// lie exactly on the radius: the answer must not depend on how the tree was cut.
TEST(mesh_KdTree, RadiusOfAGridDistanceFindsThePointsOnItWhateverTheBucket) {
    // Steps such as 0.1 or 1/3 have no exact binary value, so neighbours at the same nominal
    // distance can differ in the last bits of their computed distance.
    struct GridCase {
        const char* name;
        int side, dim;
        double origin, step;
    } grids[] = {
        {"unit steps", 9, 3, 0.0, 1.0},
        {"tenths from -1", 12, 3, -1.0, 0.1},
        {"thirds off the origin", 11, 3, 0.37, 1.0 / 3.0},
        {"fine grid far out", 10, 3, 1234.5, 0.01},
        {"plane of sevenths", 30, 2, -2.0, 1.0 / 7.0},
    };
    // In the plane the third component is ignored, so {1, 0, 1} acts as {1, 0}.
    const int offsets[][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {2, 1, 0}};
    for (const GridCase& g : grids) {
        int n = 1;
        for (int d = 0; d < g.dim; ++d) n *= g.side;
        Cloud cloud(n, g.dim);
        // Reads i as a number in base side, lowest digit first: with side 9, point 100 is cell (1,
        // 2, 1).
        auto cell = [&](int i, int d) {
            return i / (d == 0 ? 1 : d == 1 ? g.side : g.side * g.side) % g.side;
        };
        for (int i = 0; i < n; ++i)
            for (int d = 0; d < g.dim; ++d) cloud.rows[i][d] = g.origin + cell(i, d) * g.step;
        // Queries on inner grid points; each radius is the squared distance to one grid neighbour.
        struct Query {
            const double* point;
            double squaredRadius;
            int inRange;
        };
        std::vector<Query> queries;
        for (int i = 0; i < n; i += 5) {
            bool inner = true;
            // Offsets reach up to 2 cells, so a query nearer the upper edge would wrap into the
            // next row of the grid.
            for (int d = 0; d < g.dim; ++d) inner = inner && cell(i, d) + 2 < g.side;
            if (!inner) continue;
            for (const auto& offset : offsets) {
                int j = i, stride = 1;
                // With side 9, offset {2, 1, 0} takes point 100 to 100 + 2 + 9 = 111, cell (3, 3,
                // 1).
                for (int d = 0; d < g.dim; ++d, stride *= g.side) j += offset[d] * stride;
                const double r = squaredDistance(cloud.rows[i], cloud.rows[j], g.dim);
                // Counted with the same rounded arithmetic as r, so the chosen neighbour always
                // lies on the radius and is included, as is the query point itself.
                int inRange = 0;
                for (int p = 0; p < n; ++p)
                    inRange += squaredDistance(cloud.rows[p], cloud.rows[i], g.dim) <= r;
                queries.push_back({cloud.rows[i], r, inRange});
            }
        }
        for (int rule = 0; rule <= 5; ++rule) {
            for (int bucket : {1, 2, 3, 5, 10, 16}) {
                SCOPED_TRACE(std::string(g.name) + ", rule " + std::to_string(rule) + ", bucket " +
                             std::to_string(bucket));
                KTTree tree(cloud.rows, n, g.dim, bucket, rule);
                // Mismatches are totalled so that a bad tree gives one message instead of one per
                // query.
                int wrong = 0;
                for (const Query& q : queries)
                    wrong +=
                        tree.fixedRadiusSearch(q.point, q.squaredRadius, 0, nullptr, nullptr) != q.inRange;
                EXPECT_EQ(wrong, 0) << "of " << queries.size() << " queries";
            }
        }
    }
}
