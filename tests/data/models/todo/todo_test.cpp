#include "data/models/todo/todo_task.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

QDateTime localNoon(QDate date)
{
    return QDateTime(date, QTime(12, 0));
}

} // namespace

TEST(TodoTask, DueDateKeepsOnlyTheDayAndPriorityDefault)
{
    const auto t = pv::TodoTask::fromJson(Json::parse(
        R"({"id": 1, "title": "Appeler", "due_date": "2024-03-10 17:45", "due_time": "17:45:00"})"));
    ASSERT_TRUE(t.dueDate.has_value());
    EXPECT_EQ(t.dueDate->date(), QDate(2024, 3, 10));
    EXPECT_EQ(t.dueDate->time(), QTime(0, 0));
    EXPECT_EQ(t.dueTime, "17:45:00");
    EXPECT_EQ(t.priority, "normal");
    EXPECT_EQ(pv::TodoTask::fromJson(Json::parse(R"({"priority": ""})")).priority, "");
}

TEST(TodoTask, Overdue)
{
    pv::test::FakeClock clock(localNoon(QDate(2024, 3, 10)).toUTC());
    struct Case { const char *json; bool overdue; };
    const Case cases[] = {
        {R"({"due_date": "2024-03-09"})", true},
        {R"({"due_date": "2024-03-10"})", false},
        {R"({"due_date": "2024-03-01", "completed_at": "2024-03-02T10:00:00Z"})", false},
        {R"({})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::TodoTask::fromJson(Json::parse(c.json)).isOverdue(), c.overdue);
    }
}

TEST(TodoTask, ToJsonDropsNonesAndWritesUtc)
{
    const auto open = pv::TodoTask::fromJson(Json::parse(R"({"id": 3, "title": "T", "due_date": "2024-05-05"})"));
    EXPECT_EQ(open.toJson().dump(), R"({"id":3,"title":"T","due_date":"2024-05-05","priority":"normal"})");

    const auto done = pv::TodoTask::fromJson(Json::parse(
        R"({"id": 4, "user_id": 2, "title": "T", "completed_at": "2024-05-05T08:30:00Z", "sort_order": "3"})"));
    EXPECT_EQ(done.toJson().dump(),
              R"({"id":4,"user_id":2,"title":"T","completed_at":"2024-05-05T08:30:00.000Z",)"
              R"("priority":"normal","sort_order":3})");
}

TEST(TodoTask, CopyWithAndPayload)
{
    const auto t = pv::TodoTask::fromJson(Json::parse(
        R"({"id": 1, "description": "old", "category": "cat", "completed_at": "2024-01-01T00:00:00Z"})"));
    pv::TodoTask::Changes clear;
    clear.description = "new";
    clear.clearDescription = true;
    clear.clearCompleted = true;
    clear.priority = "high";
    const auto c = t.copyWith(clear);
    EXPECT_FALSE(c.description.has_value());
    EXPECT_FALSE(c.completedAt.has_value());
    EXPECT_EQ(c.category, "cat");
    EXPECT_EQ(c.priority, "high");
    pv::TodoTask::Changes replace;
    replace.category = "autre";
    EXPECT_EQ(t.copyWith(replace).category, "autre");
    EXPECT_EQ(t.copyWith(replace).description, "old");

    EXPECT_EQ(pv::TodoTask::payload("T", std::nullopt, "c", std::nullopt, QDate(2024, 5, 5), "normal").dump(),
              R"({"title":"T","description":null,"category":"c","color":null,"due_date":"2024-05-05","priority":"normal"})");
}

TEST(TodoFeed, TasksCountsAndToJson)
{
    const auto f = pv::TodoFeed::fromJson(Json::parse(
        R"({"data": [{"id": 1, "title": "A"}], "counts": {"pending": "2", "overdue": 1}})"));
    ASSERT_EQ(f.tasks.size(), 1);
    EXPECT_EQ(f.pending, 2);
    EXPECT_EQ(f.completed, 0);
    EXPECT_EQ(f.toJson().dump(),
              R"({"tasks":[{"id":1,"title":"A","priority":"normal"}],"counts":{"pending":2,"completed":0,"overdue":1}})");
    EXPECT_TRUE(pv::TodoFeed::fromJson(Json::parse(R"({"counts": "x"})")).tasks.isEmpty());
}
