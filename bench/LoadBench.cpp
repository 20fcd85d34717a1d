/*
 * Builds a project document as text, parses it once, times repeated reads of it and turns the
 * median into one result row per shape. The flat shape is measured first because the chain's
 * remark divides by the flat median. A shape that cannot be parsed or read gives a row with the
 * reason in skipped, and the other shape is still measured.
 */
#include "LoadBench.h"

#include "OfflineEngine.h"

#include "Operations/ProjectDocumentLoader.h"
#include "Operations/ReadModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

namespace
{
    /** A project whose only content is one namespace of the given nodes, each with a
        signature of one float. */
    juce::String projectText (int numNodes, bool chained)
    {
        const juce::String signature = R"(<TTS V="6" ID="Sig"><TT V="4" ID="v" Tag="f" Default="0"/></TTS>)";
        juce::String nodes = R"(<Node V="7" ID="Root">)";

        // A flat node is closed at once; a chained one stays open, so the next lands inside it and
        // the closing tags follow after the loop. With two nodes, N0 and N1 are both children of
        // Root when flat, while N1 is a child of N0 when chained.
        for (int i = 0; i < numNodes; ++i)
        {
            nodes << R"(<Node V="7" ID="N)" << i << R"(">)" << signature;

            if (! chained)
                nodes << "</Node>";
        }

        if (chained)
            for (int i = 0; i < numNodes; ++i)
                nodes << "</Node>";

        nodes << "</Node>";

        // Every list of the model, in its order; the namespace in "Nodes".
        juce::String model = R"(<Model V="8" ID="QEL">)";

        for (auto* name : Model::listNames)
        {
            const bool isGlobal = juce::String (name) == "Global";
            const auto* tag = isGlobal ? "Collection" : "Composite";
            model << "<" << tag << R"( V=")" << (isGlobal ? "2" : "1") << R"(" ID=")" << name << R"(">)"
                  << (juce::String (name) == "Nodes" ? nodes : juce::String()) << "</" << tag << ">";
        }

        model << R"(<Var name="InterpolationSpeed" type="3" value="5.0"/></Model>)";
        return R"(<?xml version="1.0" encoding="UTF-8"?><Xandrel-Model Version="1" User="" QEL_Version="0.13.0">)"
               + model + "</Xandrel-Model>";
    }

    // The median counts only while problem is empty; measure looks at problem first.
    struct Timing
    {
        double medianMs = 0;
        std::string problem;
    };

    Timing timeReads (const juce::String& text, int reads, const char* what)
    {
        OfflineEngine engine;
        auto& controller = engine.controller;

        // Parsing happens once, before the clock starts, so the times hold only the reading of the
        // finished document.
        auto loaded = ProjectDocumentLoader::parseDocument (text, what);
        Timing timing;

        if (loaded.document == nullptr)
        {
            timing.problem = loaded.error.toStdString();
            return timing;
        }

        std::vector<double> times;

        for (int i = 0; i < reads && timing.problem.empty(); ++i)
        {
            ReadModel reader (&controller, nullptr);
            const auto started = std::chrono::steady_clock::now();
            auto read = reader.readModelDocument (*loaded.document, what);
            times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - started).count());

            if (read == nullptr)
            {
                // The manual controller's queue has to be processed here, before lastError is
                // read, or the entry would still be waiting in it.
                controller.processGuiQueue (1.0e9);   // the error entry
                timing.problem = "the read failed: " + engine.owner.lastError.toStdString();
            }

            // The document just read is destroyed under the model lock and after its time was
            // taken, so tearing it down does not count as reading.
            const juce::ScopedLock sl (controller.getModelLock());
            read.reset();
        }

        std::sort (times.begin(), times.end());
        // With 21 reads this is index 10, the eleventh smallest; an even number of reads takes the
        // upper of the two middle times.
        timing.medianMs = times.empty() ? 0 : times[times.size() / 2];

        return timing;
    }

    std::string millisecondsText (double ms)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%.2f ms", ms);
        return text;
    }
}

LoadBench::LoadBench (Settings s) : settings (s) {}

std::vector<SystemFigures> LoadBench::measure (const BenchScenario& scenario)
{
    const int nodes = scenario.numAddresses;
    std::vector<SystemFigures> result;
    double flatMs = 0;

    for (const bool chained : { false, true })
    {
        SystemFigures f;
        f.system = chained ? "QEL, a chain" : "QEL, flat";
        const auto timing = timeReads (projectText (nodes, chained), settings.reads, chained ? "chain" : "flat");

        if (! timing.problem.empty())
        {
            f.skipped = timing.problem;
            result.push_back (f);
            continue;
        }

        // A median of 4 ms gives 250 reads per second; a median of 0 gives a rate of 0 instead of
        // a division by zero.
        f.rate = timing.medianMs > 0 ? 1000.0 / timing.medianMs : 0;
        f.remarks = "reads/s in the rate column; median read " + millisecondsText (timing.medianMs) + " of "
                  + std::to_string (nodes) + " nodes";

        // flatMs stays 0 when the flat shape failed, and the chain's remark then carries no ratio.
        if (! chained)
            flatMs = timing.medianMs;
        else if (flatMs > 0)
        {
            char ratio[64];
            std::snprintf (ratio, sizeof (ratio), "%.2f", timing.medianMs / flatMs);
            f.remarks += std::string ("; ") + ratio + "× the flat read";
        }

        if (settings.verbose)
            std::cerr << "  " << f.system << ": " << f.remarks << std::endl;

        result.push_back (f);
    }

    return result;
}
