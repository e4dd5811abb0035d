// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace orendel {

// The outcome of an operation that can fail: a value, or a message that says
// in words why there is none. Readers and writers return these instead of
// throwing.
template <typename T> class Result {
public:
    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(QString message) { return Result(std::nullopt, std::move(message)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const QString& error() const { return m_error; }

private:
    Result(std::optional<T> value, QString error)
        : m_value(std::move(value)), m_error(std::move(error)) {}

    std::optional<T> m_value;
    QString m_error;
};

// The outcome of an operation that yields nothing but success or a message.
template <> class Result<void> {
public:
    static Result success() { return Result({}, true); }
    static Result failure(QString message) { return Result(std::move(message), false); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString& error() const { return m_error; }

private:
    Result(QString error, bool ok) : m_error(std::move(error)), m_ok(ok) {}

    QString m_error;
    bool m_ok;
};

} // namespace orendel
