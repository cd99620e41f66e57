// Replaced as the adapters are written.
