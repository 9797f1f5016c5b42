/*
 * Times how the framework hands one change to its listeners, once through the static event bus and
 * once through an observable value. Both benchmarks subscribe a row of sinks that add up what they
 * receive, then time only the posts or writes.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Patterns/EventBus/IEvent.h"
#include "framework/Runtime/Patterns/EventBus/StaticBus.h"

namespace {

struct EventBench : QorFramework::IEvent {
    int value = 0;
};

struct Sink {
    long long sum = 0;
    void StaticBus_Bench(const EventBench& e) { sum += e.value; }
    void Value_Changed(int v) { sum += v; }
};

void BM_StaticBusPost(benchmark::State& state) {
    using Bus = QorFramework::StaticBus<EventBench>;
    // Sized once and never grown, because the bus is given the address of each element.
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks) Bus::Subscribe(&s, &Sink::StaticBus_Bench);
    EventBench e;
    for (auto _ : state) {
        ++e.value;
        Bus::Post(e);
    }
    benchmark::DoNotOptimize(sinks.front().sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The bus is static but the sinks are local, so the subscriptions have to go before this
    // returns.
    QorFramework::QorStatics::ResetAll();
}
BENCHMARK(BM_StaticBusPost)->Arg(100);

// Every write is a real change, so each one raises to all listeners.
void BM_QorValueWrite(benchmark::State& state) {
    QorFramework::QorValue<int> value(0);
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks) value.eventValueChanged.Add(&s, &Sink::Value_Changed);
    int v = 0;
    // Pre-increment makes the first write 1, already different from the initial 0.
    for (auto _ : state) value.value(++v);
    benchmark::DoNotOptimize(sinks.front().sum);
}
BENCHMARK(BM_QorValueWrite)->Arg(1)->Arg(10);

}  // namespace
