local x, v, energy, dt = {}, {}, 0.0, 0.01
for i = 0, 15 do
  x[i] = 1.0 + i * 0.25
  v[i] = 0.0
end
for _ = 1, 60000 do
  for i = 0, 15 do
    local force = -9.81 - (x[i] - 2.0) * 4.0 - v[i] * 0.1
    v[i] = v[i] + force * dt
    x[i] = x[i] + v[i] * dt
    if x[i] < 0.0 then
      x[i] = -x[i]
      v[i] = -v[i] * 0.9
    end
  end
end
for i = 0, 15 do energy = energy + v[i] * v[i] * 0.5 + math.sqrt(x[i] * x[i] + 1.0) end
print(math.floor(energy * 1000.0))
