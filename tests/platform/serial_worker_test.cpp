#include "serial_worker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kestran {
namespace {

// Jobs run in the order handed over, however few may wait; a failure stops the jobs after it,
// refuses later ones and is thrown by every wait until discarded.
TEST(SerialWorker, JobsRunInOrderUntilOneFails) {
    for (const std::size_t most_pending : {std::size_t{1}, std::size_t{4}, SIZE_MAX}) {
        SerialWorker worker(most_pending);
        std::vector<int> ran;
        for (int i = 0; i < 200; ++i) EXPECT_TRUE(worker.post([&ran, i] { ran.push_back(i); }));
        worker.wait();
        ASSERT_EQ(ran.size(), 200u) << most_pending;
        for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);

        ran.clear();
        worker.post([] { throw std::runtime_error("refused"); });
        worker.post([&ran] { ran.push_back(1); });
        EXPECT_THROW(worker.wait(), std::runtime_error);
        EXPECT_FALSE(worker.post([&ran] { ran.push_back(2); }));
        EXPECT_THROW(worker.wait(), std::runtime_error);
        EXPECT_TRUE(ran.empty());

        worker.discard();
        EXPECT_TRUE(worker.post([&ran] { ran.push_back(3); }));
        worker.wait();
        EXPECT_EQ(ran, std::vector<int>{3});
    }
}

}  // namespace
}  // namespace kestran
