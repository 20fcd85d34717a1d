#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/** A small OSCQuery server on 127.0.0.1 for tests: serves documents over HTTP, accepts
    WebSockets on the same port, records the commands clients send, pushes text and
    binary frames, and can go silent, refuse WebSockets or drop every connection. Runs
    its own network thread. */
class OscQueryTestServer
{
public:
    OscQueryTestServer();
    ~OscQueryTestServer();

    int getPort() const;
    std::string getUrl() const;

    /** The document served at an exact request target ("/", "/?HOST_INFO", "/a/b"). */
    void setDocument (const std::string& target, std::string body, int status = 200);
    void removeDocument (const std::string& target);
    void setNamespace (std::string json) { setDocument ("/", std::move (json)); }
    /** A HOST_INFO naming the OSC port and transport, with or without LISTEN. */
    void setHostInfo (bool listen, int oscPort = 9000);

    /** Accept connections and read requests but never answer. */
    void setSilent (bool silent);
    /** Answer WebSocket upgrades with 404 when false. */
    void setWebSocketEnabled (bool enabled);

    void sendText (const std::string& text);
    void sendBinary (const std::string& data);
    /** Closes every open connection. */
    void dropConnections();
    /** Stops accepting (connections are refused) until resumeAccepting. */
    void stopAccepting();
    void resumeAccepting();

    std::vector<std::string> getReceivedCommands() const;
    int getOpenWebSocketCount() const;
    int getWebSocketsAccepted() const;
    /** HTTP requests for the target; WebSocket upgrades count as "upgrade " + target. */
    int getRequestCount (const std::string& target) const;

    /** Waits until the condition holds or the time-out passes; woken by every event. */
    bool waitFor (const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds (5)) const;

    /** An OSC message with float, int or string arguments given in order. */
    struct Argument
    {
        char type;
        float f = 0;
        int i = 0;
        std::string s;
        static Argument floating (float v) { return { 'f', v, 0, {} }; }
        static Argument integer (int v) { return { 'i', 0, v, {} }; }
        static Argument string (std::string v) { return { 's', 0, 0, std::move (v) }; }
    };
    static std::string makeOscMessage (const std::string& path, const std::vector<Argument>& arguments);

    class Impl;

private:
    std::shared_ptr<Impl> impl;
};
