/*
 * Turns the collected rows into a Markdown table and a list of targets met or missed. Both look
 * systems up by name through find, which passes over skipped ones, so that a system without
 * figures is not compared. QEL is set against the basis that findBasis picks for each row, and
 * comparisons are left out where there is none.
 */
#include "ResultTable.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{
    std::string number (double value, int decimals)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%.*f", decimals, value);
        return text;
    }

    // 1234567 gives "1.23 M", 12345 gives "12.3 k" and 640 stays "640". The unit is chosen before
    // rounding, so 999960 reads "1000.0 k".
    std::string rateText (double rate)
    {
        if (rate >= 1.0e6) return number (rate / 1.0e6, 2) + " M";
        if (rate >= 1.0e3) return number (rate / 1.0e3, 1) + " k";
        return number (rate, 0);
    }

    // One decimal below 100, none from there on: 42.34 gives 42.3 and 142.6 gives 143.
    std::string microseconds (double us)
    {
        return number (us, us < 100 ? 1 : 0);
    }

    // A base of zero gives a dash instead of a division: 50 to 40 is "1.25×", 50 to 0 is "–".
    std::string ratio (double value, double base)
    {
        return base > 0 ? number (value / base, 2) + "×" : "–";
    }

    // The sign is printed for increases too: 42.5 against 30 gives "+12.5".
    std::string added (double value, double base)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%+.1f", value - base);
        return text;
    }

    // Compares the whole name, so variants such as "QEL, flat" get no ratios in the table.
    bool isQel (const SystemFigures& f) { return f.system == "QEL"; }
}

// Null both when the system is absent and when it was skipped; callers need not tell the two
// apart. The pointer leads into the row and holds only while its list is unchanged.
const SystemFigures* ResultTable::find (const Row& row, const std::string& system) const
{
    for (auto& f : row.systems)
        if (f.system == system && f.skipped.empty())
            return &f;

    return nullptr;
}

const SystemFigures* ResultTable::findBasis (const Row& row) const
{
    const auto* reference = find (row, "reference forwarder");
    return reference != nullptr ? reference : find (row, "raw forwarder");
}

const ResultTable::Row* ResultTable::findRow (const std::string& id) const
{
    for (auto& r : rows)
        if (r.scenario.id == id)
            return &r;

    return nullptr;
}

std::string ResultTable::formatTable() const
{
    std::ostringstream out;
    // Ten columns. Rows that end early below, for a scenario not measured yet or a skipped system,
    // add seven empty cells after their text to come to the same ten.
    out << "| scenario | system | zero-loss rate (msg/s) | saturated rate (msg/s, spread) | p50 µs at 10 k | p99 µs at 10 k | max µs at 10 k "
           "| p50 / p99 µs at 50 k | allocations/msg | remarks |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";

    for (auto& row : rows)
    {
        const auto& s = row.scenario;
        const auto title = s.id + " " + s.title;

        if (! s.notYet.empty())
        {
            out << "| " << title << " | – | not measured yet: " << s.notYet << " | | | | | | | |\n";
            continue;
        }

        // Despite its name this is the reference forwarder's entry when there is one, and null
        // when neither forwarder has figures.
        const auto* raw = findBasis (row);

        for (auto& f : row.systems)
        {
            out << "| " << title << " | " << f.system << " | ";

            if (! f.skipped.empty())
            {
                out << "skipped: " << f.skipped << " | | | | | | | |\n";
                continue;
            }

            // True only with a basis present, which is why the uses of raw behind it need no null
            // check of their own.
            const bool compare = raw != nullptr && isQel (f);
            out << rateText (f.rate) << (f.reachedCap ? " (cap)" : "");

            if (compare)
                out << " (" << ratio (f.rate, raw->rate) << ")";

            out << " | ";

            if (f.saturatedRate > 0)
            {
                out << rateText (f.saturatedRate);

                if (compare && raw->saturatedRate > 0)
                    out << " (" << ratio (f.saturatedRate, raw->saturatedRate) << ")";

                out << ", " << rateText (f.saturatedLow) << "–" << rateText (f.saturatedHigh);
            }
            else
            {
                out << "–";
            }

            out << " | ";

            // 42.5 against a base of 30 gives "42.5 (1.42×, +12.5)". Without a measured base the
            // value stands alone, and without a measured value there is a dash.
            auto latency = [&] (bool measured, bool baseMeasured, double value, double base)
            {
                if (! measured)
                    return std::string ("–");

                auto text = microseconds (value);

                if (compare && baseMeasured)
                    text += " (" + ratio (value, base) + ", " + added (value, base) + ")";

                return text;
            };

            const auto& high = f.higherLoad;
            // Arguments are evaluated before latency runs, so a missing basis has to be caught
            // here at the calls and not inside it.
            const bool baseHigh = raw != nullptr && raw->higherLoad.measured;
            out << latency (f.latencyMeasured, raw != nullptr && raw->latencyMeasured, f.p50us, raw != nullptr ? raw->p50us : 0) << " | "
                << latency (f.latencyMeasured, raw != nullptr && raw->latencyMeasured, f.p99us, raw != nullptr ? raw->p99us : 0) << " | "
                << latency (f.latencyMeasured, raw != nullptr && raw->latencyMeasured, f.maxUs, raw != nullptr ? raw->maxUs : 0) << " | "
                << latency (high.measured, baseHigh, high.p50us, baseHigh ? raw->higherLoad.p50us : 0) << " / "
                << latency (high.measured, baseHigh, high.p99us, baseHigh ? raw->higherLoad.p99us : 0) << " | "
                << (f.allocationsCounted ? number (f.allocationsPerMessage, 2) : std::string ("n/a")) << " | ";

            std::string remarks = f.remarks;

            if (f.allocationsCounted && f.idleAllocationsPerSecond >= 1)
                remarks += (remarks.empty() ? "" : "; ") + std::string ("idle process: ")
                         + number (f.idleAllocationsPerSecond, 0) + " allocations/s, not counted";

            if (f.latencyLost + high.lost != 0)
                remarks += (remarks.empty() ? "" : "; ") + std::to_string (f.latencyLost + high.lost) + " lost in the latency runs";

            // The columns are headed 10 k, so a row measured at less has to say so: a load of 4000
            // adds "latency at the row's cap, 4.0 k msg/s".
            if (f.latencyLoad > 0 && f.latencyLoad < 10000)
                remarks += (remarks.empty() ? "" : "; ") + std::string ("latency at the row's cap, ")
                         + rateText (f.latencyLoad) + " msg/s";

            out << remarks << " |\n";
        }
    }

    return out.str();
}

std::string ResultTable::formatTargets() const
{
    std::ostringstream out;

    // With known false the line reads "not measured" whatever met says, and the detail is left
    // out.
    auto verdict = [&out] (bool known, bool met, const std::string& what, const std::string& detail)
    {
        out << "- " << (! known ? "not measured" : met ? "met" : "MISSED") << ": " << what;

        if (known && ! detail.empty())
            out << " (" << detail << ")";

        out << "\n";
    };

    for (auto& row : rows)
    {
        const auto* qel = find (row, "QEL");
        const auto* raw = findBasis (row);

        // Without QEL's figures a row yields no line at all, so a skipped run does not count as a
        // missed target.
        if (! row.scenario.notYet.empty() || qel == nullptr)
            continue;

        const auto name = "scenario " + row.scenario.id;

        // Bundled, both split each bundle into its messages and send one datagram each.
        const double share = row.scenario.messagesPerDatagram > 1 ? 0.9 : 0.6;

        // With a share of 0.6 and a basis of 1.0 M, QEL meets this from 600 k on; the detail then
        // reads "0.60×". Rows with the feedback guard on are not judged by throughput.
        if (raw != nullptr && raw->rate > 0 && ! row.scenario.feedbackDetection)
            verdict (true, qel->rate >= share * raw->rate,
                     name + ": throughput at least " + number (share, 1) + " × the " + raw->system, ratio (qel->rate, raw->rate));

        // At each common load, the worst of its windows against the basis's.
        if (raw != nullptr)
        {
            // Brings the lower load's separate fields into the form of higherLoad, so that one
            // loop judges both. The loop does not read the final 0.
            const SystemFigures::LatencyAt lower { qel->latencyLoad, qel->latencyMeasured, qel->p50us, qel->p99us, qel->maxUs, 0 };
            const SystemFigures::LatencyAt baseLower { raw->latencyLoad, raw->latencyMeasured, raw->p50us, raw->p99us, raw->maxUs, 0 };

            // Both limits have to hold: a p50 of 70 against 30 adds 40 and passes, but a p99 of
            // 400 against 100 adds 300, and the line reads MISSED. A smaller latency than the
            // basis's gives a negative difference and passes.
            for (const auto& [q, b] : { std::pair { lower, baseLower }, std::pair { qel->higherLoad, raw->higherLoad } })
                if (q.measured && b.measured && q.load > 0)
                    verdict (true, q.p50us - b.p50us <= 50 && q.p99us - b.p99us <= 250,
                             name + ": added latency p50 ≤ 50 µs, p99 ≤ 250 µs at " + rateText (q.load) + " msg/s",
                             "p50 " + added (q.p50us, b.p50us) + " µs, p99 " + added (q.p99us, b.p99us) + " µs, worst windows");
        }

        // Ahead by the rate passed on without loss; where both reach the row's cap that
        // cannot tell them apart.
        for (auto* peer : { "Pure Data", "Node.js osc" })
        {
            // Only the rates decide; the p50 values are there for the reader. A peer that was
            // skipped or absent gets no line.
            if (const auto* p = find (row, peer); p != nullptr && ! (qel->reachedCap && p->reachedCap))
                verdict (true, qel->rate > p->rate, name + ": ahead of " + peer,
                         rateText (qel->rate) + " against " + rateText (p->rate) + " msg/s; p50 "
                             + microseconds (qel->p50us) + " against " + microseconds (p->p50us) + " µs");
        }
    }

    for (auto* guard : { "", "g" })
    {
        const auto* small = findRow (std::string ("3/10") + guard);
        const auto* large = findRow (std::string ("3/10000") + guard);
        const auto* a = small != nullptr ? find (*small, "QEL") : nullptr;
        const auto* b = large != nullptr ? find (*large, "QEL") : nullptr;

        // The guard's rows are held below 400 msg/s per address: the 10-address one by far.
        if (*guard == 0 && a != nullptr && b != nullptr)
            verdict (true, b->rate >= 0.9 * a->rate, "10 000 addresses within 10 % of 10", ratio (b->rate, a->rate));
    }

    // The ratio is the flat rate over the chain's, so larger means a slower chain: 900 against 300
    // is just met. A chain rate of zero gives no line, as there is nothing to divide by.
    if (const auto* load = findRow ("6"))
        if (const auto* flat = find (*load, "QEL, flat"))
            if (const auto* chain = find (*load, "QEL, a chain"); chain != nullptr && chain->rate > 0)
                verdict (true, flat->rate <= 3.0 * chain->rate, "scenario 6: a 200-level chain reads within 3 × the same nodes flat",
                         ratio (flat->rate, chain->rate));

    // The one target that can come out as "not measured", when allocations were not counted. The
    // limit applies to the unrounded value, so 0.0049 is met though it prints as 0.005.
    if (const auto* one = findRow ("1"))
        if (const auto* q = find (*one, "QEL"))
            // Timer jitter leaves a fraction of one allocation when the idle ones are taken off.
            verdict (q->allocationsCounted, q->allocationsPerMessage < 0.005, "no allocations per message in scenario 1",
                     number (q->allocationsPerMessage, 3) + " per message beyond the idle process's");

    // Reported without a verdict. The differences are guard on minus guard off: a p50 of 41.2
    // against 35.0 reads "+6.2".
    if (const auto* off = findRow ("3/10000"))
        if (const auto* on = findRow ("3/10000g"))
            if (const auto* a = find (*off, "QEL"))
                if (const auto* b = find (*on, "QEL"))
                    out << "- feedback guard on, 10 000 addresses: rate " << ratio (b->rate, a->rate) << ", p50 "
                        << added (b->p50us, a->p50us) << " µs, p99 " << added (b->p99us, a->p99us)
                        << " µs against guard off\n";

    return out.str();
}
